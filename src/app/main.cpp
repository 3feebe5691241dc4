#include <iostream>
#include <string_view>
#include <vector>

#include "app/program.hpp"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    return app::RunProgram(args, std::cout, std::cerr);
}
