#include "app/prefs_command.hpp"

#include <nlohmann/json.hpp>
#include <system_error>
#include <variant>

#include "engine/prefs/sqlite_prefs.hpp"

namespace app {

std::filesystem::path PrefsPath(const std::filesystem::path& dataDir) {
    return dataDir / "prefs.sqlite";
}

std::unique_ptr<engine::PrefsStore> OpenPlayerPrefs(const std::filesystem::path& dataDir,
                                                    engine::Log& log) {
    std::error_code ignored;
    std::filesystem::create_directories(dataDir, ignored);
    return engine::SqlitePrefs::Open(PrefsPath(dataDir).string(), log);
}

int DumpPrefs(const std::filesystem::path& dataDir, std::ostream& out, engine::Log& log) {
    auto store = engine::SqlitePrefs::Open(PrefsPath(dataDir).string(), log);
    nlohmann::json dump = nlohmann::json::object();
    for (const engine::PrefsEntry& entry : store->Entries()) {
        std::visit([&](const auto& value) { dump[entry.key] = value; }, entry.value);
    }
    out << dump.dump(2) << "\n";
    return 0;
}

int ResetPrefs(const std::filesystem::path& dataDir, std::ostream& out, engine::Log& log) {
    const std::string path = PrefsPath(dataDir).string();
    auto store = engine::SqlitePrefs::Open(path, log);
    std::vector<engine::PrefsEntry> entries = store->Entries();
    out << "Deleting " << entries.size() << " saved value" << (entries.size() == 1 ? "" : "s")
        << " from " << path << (entries.empty() ? "" : ":") << "\n";
    for (const engine::PrefsEntry& entry : entries) {
        out << "  " << entry.key << "\n";
    }
    store->DeleteAll();
    store->Commit();
    return 0;
}

}  // namespace app
