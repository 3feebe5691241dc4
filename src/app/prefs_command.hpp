#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "engine/base/log.hpp"
#include "engine/prefs/prefs.hpp"

namespace engine {
class SqlitePrefs;
}

namespace app {

// The player's preference store inside a data folder.
std::filesystem::path PrefsPath(const std::filesystem::path& dataDir);

// Makes the data folder when it is missing. A path that is no folder and cannot become one is a
// usage error; a folder that exists but cannot be written is not (the game plays on in memory).
void PrepareDataFolder(const std::filesystem::path& dataDir);

// The store for a game run, or nothing with the line to print (status 1) when another copy of the
// program is using the folder.
std::unique_ptr<engine::SqlitePrefs> OpenGameStore(const std::filesystem::path& dataDir,
                                                   engine::Log& log, std::string& problem);

// Prints the store as one JSON object sorted by key; 1 when the file cannot be read.
int DumpPrefs(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err,
              engine::Log& log);

// Empties the store and lists the keys it deleted; 1 when they could not be deleted.
int ResetPrefs(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err,
               engine::Log& log);

}  // namespace app
