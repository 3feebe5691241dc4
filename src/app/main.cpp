#include <cstdio>
#include <exception>
#include <memory>

#include "app/demo_world.hpp"

int main(int argc, char** argv) {
    try {
        return app::RunDemo(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "groovegrid: %s\n", e.what());
        return 1;
    }
}
