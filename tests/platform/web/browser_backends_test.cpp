/*
 * Runs the browser's preferences, data files and pointer input against an in-memory storage, so no
 * page is needed. Preferences are read when the object is built, changed in memory and written as
 * one item on Commit; a second object over the same storage therefore plays the part of a page
 * reload. Data files write to storage on each appended line instead. The storage can be made to
 * refuse writes, which is how the tests reach the warning, retry and trimming paths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "engine/base/log.hpp"
#include "platform/web/browser_data_files.hpp"
#include "platform/web/browser_input.hpp"
#include "platform/web/browser_prefs.hpp"

namespace {

// Local storage as the page has it: whole items, and a quota that can refuse writes.
class FakeStorage final : public platform::KeyValueStorage {
public:
    std::optional<std::string> GetItem(std::string_view key) const override {
        auto it = items.find(std::string(key));
        return it == items.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    // A refused write returns before touching the map, so the old item survives whole. The limit
    // is compared with the size of one value, not with the sum of all items.
    bool SetItem(std::string_view key, std::string_view value) override {
        if (full || value.size() > limit)
            return false;
        items[std::string(key)] = value;
        ++writes;
        return true;
    }
    void RemoveItem(std::string_view key) override { items.erase(std::string(key)); }

    std::map<std::string, std::string> items;
    bool full = false;
    std::size_t limit = std::string::npos;
    // Counts accepted writes only, so a test can tell a skipped commit from a repeated one.
    int writes = 0;
};

class BrowserPrefsTest : public ::testing::Test {
protected:
    // The body runs after all members are initialised, so capture already exists here although it
    // is declared last.
    BrowserPrefsTest() { log.AddSink(capture); }
    FakeStorage storage;
    engine::Log log;
    std::shared_ptr<engine::CaptureSink> capture = std::make_shared<engine::CaptureSink>();
};

TEST_F(BrowserPrefsTest, ValuesKeepTheirTypeAcrossAReloadOnlyAfterACommit) {
    {
        platform::BrowserPrefs prefs(storage, log);
        prefs.SetInt("CurrentLevelIndex", 7);
        prefs.SetFloat("Volume", 0.25f);
        prefs.SetString("IsAdsEnabled", "False");
        EXPECT_EQ(storage.writes, 0);
        prefs.Commit();
        // This change is never committed, so it must be lost when prefs goes out of scope: the
        // reload below still reads 7.
        prefs.SetInt("CurrentLevelIndex", 8);
    }
    platform::BrowserPrefs reloaded(storage, log);
    EXPECT_EQ(reloaded.GetInt("CurrentLevelIndex", 0), 7);
    EXPECT_FLOAT_EQ(reloaded.GetFloat("Volume", 0), 0.25f);
    EXPECT_EQ(reloaded.GetString("IsAdsEnabled", ""), "False");
    EXPECT_EQ(reloaded.GetInt("IsAdsEnabled", -1), -1) << "a string is not read as an integer";
}

TEST_F(BrowserPrefsTest, ACommitWithNothingChangedWritesNothing) {
    platform::BrowserPrefs prefs(storage, log);
    prefs.SetInt("CoinAmount", 5);
    prefs.Commit();
    prefs.Commit();
    EXPECT_EQ(storage.writes, 1);
}

TEST_F(BrowserPrefsTest, ARefusedWriteWarnsOnceAndIsRetriedAtTheNextCommit) {
    platform::BrowserPrefs prefs(storage, log);
    storage.full = true;
    prefs.SetInt("CurrentLevelIndex", 3);
    prefs.Commit();
    prefs.Commit();
    EXPECT_EQ(capture->Texts(engine::LogLevel::Warning).size(), 1u);
    storage.full = false;
    // Nothing is set again before this commit, so it writes only because the refused change still
    // counts as pending.
    prefs.Commit();
    EXPECT_EQ(platform::BrowserPrefs(storage, log).GetInt("CurrentLevelIndex", 0), 3);
}

TEST_F(BrowserPrefsTest, AnUnreadableItemIsKeptAsideAndTheGameStartsFromDefaults) {
    // The text breaks off before its braces close, so no value can be taken from it. The item is
    // moved to a second key rather than dropped, which keeps the player's data and stops the next
    // start from meeting the same error.
    storage.items[std::string(platform::BrowserPrefs::kItemKey)] = "{\"ints\": {\"a\": \"x\"";
    platform::BrowserPrefs prefs(storage, log);
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(capture->Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(storage.items.count("groovegrid.prefs.broken"), 1u);
    EXPECT_EQ(storage.items.count(std::string(platform::BrowserPrefs::kItemKey)), 0u);
}

TEST_F(BrowserPrefsTest, AWronglyTypedValueIsLeftOutAndEveryOtherValueKept) {
    // Each section holds a value of the wrong type: 1.5 and "x" as integers, "fast" as a float, 7
    // as a string. Unlike text that cannot be parsed, this costs only the bad entries, each with a
    // warning that quotes its key.
    storage.items[std::string(platform::BrowserPrefs::kItemKey)] =
        R"({"ints": {"Coins": 1.5, "Level": 3, "Name": "x"},
            "floats": {"Volume": 0.5, "Speed": "fast"},
            "strings": {"Player": "Ann", "Badge": 7}})";
    platform::BrowserPrefs prefs(storage, log);
    EXPECT_EQ(prefs.GetInt("Level", 0), 3);
    EXPECT_FLOAT_EQ(prefs.GetFloat("Volume", 0), 0.5f);
    EXPECT_EQ(prefs.GetString("Player", ""), "Ann");
    for (const char* key : {"Coins", "Name", "Speed", "Badge"}) {
        EXPECT_FALSE(prefs.HasKey(key)) << key;
        const auto warnings = capture->Texts(engine::LogLevel::Warning);
        EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [&](const std::string& text) {
            return text.find("'" + std::string(key) + "'") != std::string::npos;
        })) << key;
    }
    EXPECT_EQ(storage.items.count(std::string(platform::BrowserPrefs::kItemKey) + ".broken"), 0u);
}

TEST_F(BrowserPrefsTest, NumbersBeyondTheirRangeSaturateInsteadOfWrapping) {
    // 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits, its negative to -1, and 2^64 - 1 to
    // -1 as well. The two floats must stop at the largest finite values, not become infinite.
    storage.items[std::string(platform::BrowserPrefs::kItemKey)] =
        R"({"ints": {"Big": 4294967297, "Small": -4294967297, "Huge": 18446744073709551615},
            "floats": {"Far": 1e300, "Near": -1e300}, "strings": {}})";
    platform::BrowserPrefs prefs(storage, log);
    EXPECT_EQ(prefs.GetInt("Big", 0), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(prefs.GetInt("Small", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(prefs.GetInt("Huge", 0), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(prefs.GetFloat("Far", 0), std::numeric_limits<float>::max());
    EXPECT_EQ(prefs.GetFloat("Near", 0), std::numeric_limits<float>::lowest());
}

TEST(BrowserDataFiles, LinesAppendWholeAndARefusedLineLeavesTheItemAsItWas) {
    FakeStorage storage;
    platform::BrowserDataFiles files(storage);
    EXPECT_TRUE(files.AppendLine("analytics.jsonl", R"({"event":"level_start","level":1})"));
    EXPECT_TRUE(files.AppendLine("analytics.jsonl", R"({"event":"level_end"})"));
    storage.full = true;
    EXPECT_FALSE(files.AppendLine("analytics.jsonl", R"({"event":"level_start","level":2})"));
    EXPECT_EQ(storage.items["groovegrid.data.analytics.jsonl"],
              "{\"event\":\"level_start\",\"level\":1}\n{\"event\":\"level_end\"}\n");
}

TEST(BrowserDataFiles, AFileKeepsItsLastLinesAndGivesUpItsOlderHalfToAFullStorage) {
    FakeStorage storage;
    platform::BrowserDataFiles files(storage);
    constexpr std::size_t kKept = platform::BrowserDataFiles::kKeptLines;
    const std::string key = "groovegrid.data.analytics.jsonl";
    auto lines = [&] {
        return std::count(storage.items[key].begin(), storage.items[key].end(), '\n');
    };
    // Five lines more than are kept: events 0 to 4 drop out, so the item must begin with event 5.
    for (std::size_t i = 0; i < kKept + 5; ++i) {
        ASSERT_TRUE(files.AppendLine("analytics.jsonl", "event " + std::to_string(i)));
    }
    EXPECT_EQ(lines(), static_cast<std::ptrdiff_t>(kKept));
    EXPECT_EQ(storage.items[key].rfind("event 5\n", 0), 0u) << "the oldest lines went first";

    // A storage with room for about 300 such lines gets the newer half with the new line.
    storage.limit = 3000;
    // The full list no longer fits, so the append succeeds by giving up old lines. The new line is
    // part of the half that is left.
    ASSERT_TRUE(files.AppendLine("analytics.jsonl", "event last"));
    EXPECT_EQ(lines(), static_cast<std::ptrdiff_t>(kKept / 2));
    EXPECT_TRUE(storage.items[key].ends_with("event last\n"));
}

TEST(BrowserInput, AQuickTapIsPressedInOneFrameAndReleasedInTheNext) {
    platform::BrowserInput input;
    engine::InputState state;
    input.Press({10, 20});
    input.Move({30, 40});
    input.Release();
    input.Poll(0, state);
    EXPECT_TRUE(state.pointerPressed);
    EXPECT_TRUE(state.pointerHeld);
    // The test clears the press flag itself, as a frame would, so a later true value could only
    // come from Poll.
    state.pointerPressed = false;
    input.Poll(0, state);
    EXPECT_TRUE(state.pointerHeld) << "the move is seen while the finger is down";
    // One point for the press at (10, 20) and one for the move to (30, 40).
    EXPECT_EQ(state.pointerPath.points().size(), 2U);
    input.Poll(0, state);
    EXPECT_TRUE(state.pointerReleased);
    EXPECT_FALSE(state.pointerHeld);
    EXPECT_EQ(state.pointerPosition.x, 30);
    EXPECT_EQ(state.pointerPosition.y, 40);
}

}  // namespace
