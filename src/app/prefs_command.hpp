#pragma once

#include <filesystem>
#include <ostream>

#include "engine/base/log.hpp"

namespace app {

// The player's preference store inside a data folder.
std::filesystem::path PrefsPath(const std::filesystem::path& dataDir);

// Prints the store as one JSON object sorted by key.
int DumpPrefs(const std::filesystem::path& dataDir, std::ostream& out, engine::Log& log);

// Says which keys it deletes, then empties the store.
int ResetPrefs(const std::filesystem::path& dataDir, std::ostream& out, engine::Log& log);

}  // namespace app
