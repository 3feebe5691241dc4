#pragma once

#include <filesystem>
#include <memory>
#include <ostream>

#include "engine/base/log.hpp"
#include "engine/prefs/prefs.hpp"

namespace app {

// The player's preference store inside a data folder.
std::filesystem::path PrefsPath(const std::filesystem::path& dataDir);

// Opens the player's SQLite store in the data folder, making the folder when it is missing.
std::unique_ptr<engine::PrefsStore> OpenPlayerPrefs(const std::filesystem::path& dataDir,
                                                    engine::Log& log);

// Prints the store as one JSON object sorted by key.
int DumpPrefs(const std::filesystem::path& dataDir, std::ostream& out, engine::Log& log);

// Says which keys it deletes, then empties the store.
int ResetPrefs(const std::filesystem::path& dataDir, std::ostream& out, engine::Log& log);

}  // namespace app
