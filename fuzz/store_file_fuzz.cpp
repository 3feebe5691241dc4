#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/log.hpp"
#include "engine/prefs/sqlite_prefs.hpp"

// One input is the bytes of the store's file; opening it, reading every value, writing one and
// opening it again must never crash, and the value written must read back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("groovegrid-fuzz-store-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "prefs.sqlite").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Log quiet;
    {
        auto store = engine::SqlitePrefs::Open(path, quiet);
        for (const engine::PrefsEntry& entry : store->Entries()) {
            store->HasKey(entry.key);
        }
        store->SetInt("CurrentLevelIndex", 3);
    }
    auto again = engine::SqlitePrefs::Open(path, quiet);
    if (again->IsPersistent() && again->GetInt("CurrentLevelIndex", -1) != 3) {
        std::abort();
    }
    return 0;
}
