/*
 * Compares the cost of saving preferences in memory and in SQLite. Both benchmarks pass their
 * store to WriteTenAndCommit, so they time the same ten writes and one commit per iteration, and
 * the difference comes from the store.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/prefs/memory_prefs.hpp"
#include "engine/prefs/sqlite_prefs.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Ten keys of a frame's worth of settings, mixing the three value types.
void WriteTenAndCommit(benchmark::State& state, PrefsStore& store) {
    // The position decides the type: 0 to 3 are integers, 4 to 6 floats and 7 to 9 strings.
    const std::array<std::string, 10> keys = {"level", "score",  "combo",  "moves", "volume",
                                              "tempo", "offset", "player", "theme", "replay"};
    std::int32_t frame = 0;
    for (auto _ : state) {
        // The values derive from the frame number, so a key never gets the same value twice
        // running; the strings alternate for this.
        ++frame;
        for (std::size_t i = 0; i < 4; ++i) {
            store.SetInt(keys[i], frame + static_cast<std::int32_t>(i));
        }
        for (std::size_t i = 4; i < 7; ++i) {
            store.SetFloat(keys[i], static_cast<float>(frame) * 0.5f);
        }
        for (std::size_t i = 7; i < 10; ++i) {
            store.SetString(keys[i], frame % 2 == 0 ? "even frame" : "odd frame");
        }
        store.Commit();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
}

void BM_MemoryPrefsTenWritesAndCommit(benchmark::State& state) {
    MemoryPrefs store;
    WriteTenAndCommit(state, store);
}
BENCHMARK(BM_MemoryPrefsTenWritesAndCommit);

void BM_SqlitePrefsTenWritesAndCommit(benchmark::State& state) {
    std::string folder = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
    // The name is filled in within the string's own buffer and keeps its length.
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        // The log is declared first so that it outlives the store, and the block closes the store
        // before its folder is removed.
        Log log;
        auto store = SqlitePrefs::Open(folder + "/prefs.db", log);
        WriteTenAndCommit(state, *store);
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
BENCHMARK(BM_SqlitePrefsTenWritesAndCommit);

}  // namespace
}  // namespace engine
