#pragma once

#include <filesystem>

namespace engine {

// Where the game's authored content lives (scenes, templates, assets, resources); the program
// sets it from its options.
struct ContentFolder {
    std::filesystem::path path = "content";
};

}  // namespace engine
