#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/game/content_commands.hpp"
#include "engine/content/content_library.hpp"
#include "engine/reflection/reflection.hpp"

// One input is the text of a scene file; the loader must answer it or refuse it with a
// ContentError, never crash or run away.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("groovegrid-fuzz-content-" + std::to_string(::getpid()));
    static const bool made = [] {
        std::filesystem::create_directories(root / "scenes");
        std::ofstream(root / "build.json") << R"({"scenes": ["Level"]})";
        return true;
    }();
    (void)made;
    std::ofstream(root / "scenes/Level.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::TypeRegistry registry;
    app::RegisterProgramTypes(registry);
    engine::ContentLibrary library(root, registry);
    try {
        library.Scene("Level");
    } catch (const engine::ContentError&) {
    }
    return 0;
}
