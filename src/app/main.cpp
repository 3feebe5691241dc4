#include <iostream>
#include <string_view>
#include <vector>

#include "app/program.hpp"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    // The process ends right after the run, so the content's caches need not be freed first.
    return app::RunProgram(args, std::cout, std::cerr, app::CachesAtExit::Leave);
}
