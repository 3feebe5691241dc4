/*
 * Prepares the data folder and opens the preference store in it. OpenOverGameStore first makes the
 * folder, then opens the store, then hands the store to the session. A bad folder path throws,
 * while a store in use comes back as null with its reason in `problem`.
 */
#include "app/game_store.hpp"

#include <system_error>

#include "app/game/game_options.hpp"
#include "app/game/game_session.hpp"
#include "engine/prefs/sqlite_prefs.hpp"
#include "engine/world/world.hpp"

namespace app {

namespace fs = std::filesystem;

fs::path PrefsPath(const fs::path& dataDir) {
    return dataDir / "prefs.sqlite";
}

void PrepareDataFolder(const fs::path& dataDir) {
    std::error_code error;
    // When the path cannot be examined, exists answers false and the call below reports the error.
    if (fs::exists(dataDir, error) && !fs::is_directory(dataDir, error)) {
        throw UsageError("--data-dir " + dataDir.string() + " is not a folder");
    }
    // A folder that already exists is no error here.
    fs::create_directories(dataDir, error);
    if (error) {
        throw UsageError("--data-dir " + dataDir.string() + " cannot be made (" + error.message() +
                         ")");
    }
}

std::unique_ptr<engine::SqlitePrefs> OpenGameStore(const fs::path& dataDir, engine::Log& log,
                                                   std::string& problem) {
    auto store = engine::SqlitePrefs::Open(PrefsPath(dataDir).string(), log);
    if (store->InUse()) {
        problem = "the data folder " + dataDir.string() + " is in use by another copy of the game";
        return nullptr;
    }
    return store;
}

int OpenOverGameStore(GameSession& session, std::ostream& err) {
    const fs::path& dataDir = session.options().dataDir;
    PrepareDataFolder(dataDir);
    std::string problem;
    auto store = OpenGameStore(dataDir, session.world().log(), problem);
    if (!store) {
        err << "groovegrid: " << problem << "\n";
        return 1;
    }
    return session.Open(std::move(store));
}

}  // namespace app
