#pragma once

#include <filesystem>

namespace engine {

// Where the game keeps the player's files (the preference store, the analytics journal); the
// program sets it from its settings, and an unset folder means the working folder.
struct DataFolder {
    std::filesystem::path path = ".";
};

}  // namespace engine
