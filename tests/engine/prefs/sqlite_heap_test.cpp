#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/sqlite_heap.hpp"
#include "engine/prefs/sqlite_prefs.hpp"
#include "support/counting_allocator.hpp"
#include "support/temp_folder.hpp"

namespace engine {
namespace {

// The allocation counts of the store's tests see SQLite's heap: blocks the pool holds cost
// nothing, and a block too large for it is counted like any allocation.
TEST(SqliteHeap, SmallBlocksComeFromThePoolAndLargeOnesAreCounted) {
    ASSERT_TRUE(sqlite_heap::Prepare());
    sqlite3_initialize();
    testing_support::AllocationCounter allocations;
    void* small = sqlite3_malloc(100);
    void* grown = sqlite3_realloc(small, 900);
    EXPECT_GE(sqlite3_msize(grown), 900u);
    EXPECT_EQ(allocations.count(), 0u);
    void* large = sqlite3_malloc(8000);
    EXPECT_EQ(allocations.count(), 1u);
    sqlite3_free(large);
    sqlite3_free(grown);
}

// Saves of many keys a frame, over several pages and with long texts: once the store has saved
// each key, a save takes nothing from any heap.
TEST(SqliteHeap, SavingFramesOfManyKeysAllocatesNothingOnceWarm) {
    const testing_support::TempFolder folder("groovegrid-sqlite-heap");
    Log log;
    auto sink = std::make_shared<CaptureSink>();
    log.AddSink(sink);
    auto store = SqlitePrefs::Open(folder / "prefs.db", log);
    ASSERT_TRUE(store->IsPersistent());
    std::vector<std::string> keys;
    for (int i = 0; i < 60; ++i) {
        keys.push_back("Shop.Item." + std::to_string(i) + ".State");
    }
    const std::string longText(300, 'x');
    const auto frame = [&](int n) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (i % 3 == 0) {
                store->SetString(keys[i], n % 2 == 0 ? std::string_view(longText) : "short");
            } else {
                store->SetInt(keys[i], n + static_cast<int>(i));
            }
        }
        store->Commit();
    };
    for (int n = 0; n < 4; ++n) {
        frame(n);
    }
    {
        // A failing count prints the stacks of its first allocations, which name their sites.
        testing_support::AllocationCounter allocations(4);
        for (int n = 4; n < 24; ++n) {
            frame(n);
        }
        EXPECT_EQ(allocations.count(), 0u);
    }
    EXPECT_TRUE(sink->Entries().empty()) << sink->Texts()[0];
    EXPECT_TRUE(store->Saved());
    store.reset();
    EXPECT_EQ(SqlitePrefs::Open(folder / "prefs.db", log)->GetInt(keys[2], 0), 25);
}

}  // namespace
}  // namespace engine
