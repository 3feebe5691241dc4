#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "engine/base/log.hpp"

namespace engine {
class SqlitePrefs;
}

namespace app {

class GameSession;

// The player's preference store inside a data folder.
std::filesystem::path PrefsPath(const std::filesystem::path& dataDir);

// Makes the data folder when it is missing. A path that is no folder and cannot become one is a
// usage error; a folder that exists but cannot be written is not (the game plays on in memory).
void PrepareDataFolder(const std::filesystem::path& dataDir);

// The store for a game run, or nothing with the line to print (status 1) when another copy of the
// program is using the folder.
std::unique_ptr<engine::SqlitePrefs> OpenGameStore(const std::filesystem::path& dataDir,
                                                   engine::Log& log, std::string& problem);

// Opens the session over the player's store in its data folder. Answers 0, or the exit status
// after printing why to `err`: 1 for a data folder in use, 2 for bad content or an unknown scene.
int OpenOverGameStore(GameSession& session, std::ostream& err);

}  // namespace app
