/*
 * Carries out the two commands on the saved values, one printing them and one deleting them, with
 * results on out and failures on err. The dump opens the store read-only, while the reset prepares
 * the data folder first and opens the store through OpenGameStore.
 */
#include "app/prefs_command.hpp"

#include <nlohmann/json.hpp>
#include <system_error>
#include <variant>

#include "app/game/game_options.hpp"
#include "app/game_store.hpp"
#include "engine/prefs/sqlite_prefs.hpp"

namespace app {

namespace fs = std::filesystem;

int DumpPrefs(const fs::path& dataDir, std::ostream& out, std::ostream& err, engine::Log& log) {
    std::error_code error;
    // The error_code overloads answer false instead of throwing, so a missing folder passes this
    // check, while a plain file is refused with a UsageError, which RunProgram turns into exit
    // status 2.
    if (fs::exists(dataDir, error) && !fs::is_directory(dataDir, error)) {
        throw UsageError("--data-dir " + dataDir.string() + " is not a folder");
    }
    const std::string path = PrefsPath(dataDir).string();
    auto store = engine::SqlitePrefs::Open(path, log, engine::PrefsAccess::ReadOnly);
    if (!store->ReadProblem().empty()) {
        err << "groovegrid: the saved progress in " << store->Path() << " cannot be read ("
            << store->ReadProblem() << ")\n";
        return 1;
    }
    nlohmann::json dump = nlohmann::json::object();
    for (const engine::PrefsEntry& entry : store->Entries()) {
        // The generic lambda assigns each value in its own type, so a number stays a JSON number.
        std::visit([&](const auto& value) { dump[entry.key] = value; }, entry.value);
    }
    out << dump.dump(2) << "\n";
    return 0;
}

int ResetPrefs(const fs::path& dataDir, std::ostream& out, std::ostream& err, engine::Log& log) {
    PrepareDataFolder(dataDir);
    std::string problem;
    auto store = OpenGameStore(dataDir, log, problem);
    if (!store) {
        err << "groovegrid: " << problem << "\n";
        return 1;
    }
    // Taken before DeleteAll, because the count and the keys printed below come from this list.
    std::vector<engine::PrefsEntry> entries = store->Entries();
    store->DeleteAll();
    store->Commit();
    if (!store->Saved()) {
        err << "groovegrid: could not delete the saved values from " << store->Path() << "\n";
        return 1;
    }
    // One entry gives "Deleted 1 saved value from" and a colon after the path; none gives "Deleted
    // 0 saved values from" without the colon.
    out << "Deleted " << entries.size() << " saved value" << (entries.size() == 1 ? "" : "s")
        << " from " << store->Path() << (entries.empty() ? "" : ":") << "\n";
    for (const engine::PrefsEntry& entry : entries) {
        out << "  " << entry.key << "\n";
    }
    return 0;
}

}  // namespace app
