/*
 * Checks how the level manager chooses the next level, what it stores and what it does with lists
 * or stored values it cannot use. Most tests build a list of levels, load its first scene and step
 * on through the hub's next and restart events, then compare the level index, the displayed
 * number, the stored preferences and the active scene. Tests that go through several cases add
 * further scenes to the same world, so they work out where the scenes of their own list begin.
 * Settings such as the load type must be in place before the scene is loaded, because its manager
 * is built then.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "level_world.hpp"

namespace {

using levels_testing::LevelManager;
using levels_testing::PlayableLevel;
using levels_testing::ScenesLoadType;

class LevelSequence : public levels_testing::LevelWorld {
protected:
    // Loads scene 0, so it suits the first list added to a world. Tests that add several lists
    // compute the scene index instead.
    void StartAt(const std::vector<PlayableLevel>& levels) {
        AddLevels(levels);
        world.LoadScene(0);
        Frames(1);
    }
    // A missing key reads as 0, so a new player has not passed the circle.
    bool CirclePassed() { return world.prefs().GetInt("IsLevelCirclePassed", 0) == 1; }
};

// Builds one level per flag and names it by its place. The flags {false, true} give Level_0, which
// is not repeatable, and Level_1, which is.
std::vector<PlayableLevel> Levels(std::initializer_list<bool> repeatable) {
    std::vector<PlayableLevel> levels;
    for (bool flag : repeatable) {
        levels.push_back({"Level_" + std::to_string(levels.size()), flag});
    }
    return levels;
}

TEST_F(LevelSequence, LinearOrderWrapsToTheStartAndRaisesTheCircleFlagAtTheWrap) {
    StartAt(Levels({true, true, true, true, true}));
    // Both lists begin with the state before the first step, so six steps give seven entries.
    std::vector<bool> flags{CirclePassed()};
    std::vector<int> run{LevelManager::Instance().CurrentLevelIndex()};
    for (int i = 0; i < 6; ++i) {
        Next();
        run.push_back(LevelManager::Instance().CurrentLevelIndex());
        flags.push_back(CirclePassed());
    }
    EXPECT_EQ(run, (std::vector<int>{0, 1, 2, 3, 4, 0, 1}));
    // The flag rises at the sixth entry, in the same step that goes from index 4 back to 0, and it
    // stays up afterwards.
    EXPECT_EQ(flags, (std::vector<bool>{false, false, false, false, false, true, true}));
    EXPECT_EQ(world.activeScene().name(), "Level_1");
}

TEST_F(LevelSequence, OrdersOfTheLoadTypes) {
    struct Case {
        const char* name;
        ScenesLoadType type;
        std::vector<PlayableLevel> levels;
        std::vector<int> expected;
    };
    // In the linear case the wrap goes to index 1, since the level at index 0 may not be repeated.
    // With two levels a random choice has just one candidate besides the current level, so the
    // order is fixed and can be compared exactly.
    const std::vector<Case> cases = {
        {"tutorial is never played again",
         ScenesLoadType::Linear,
         Levels({false, true, true}),
         {0, 1, 2, 1, 2, 1}},
        {"random with two levels alternates",
         ScenesLoadType::Random,
         Levels({true, true}),
         {0, 1, 0, 1, 0}},
        {"random ignores the repeatable flag",
         ScenesLoadType::Random,
         Levels({false, true}),
         {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Progress stored by the case before would otherwise decide where this one begins.
        world.prefs().DeleteAll();
        loadType = c.type;
        queue->levels.clear();
        levels_testing::LevelWorld::AddLevels(c.levels);
        world.LoadScene(world.sceneCount() - static_cast<int>(c.levels.size()));
        Frames(1);
        // The run includes the starting index, so it takes one step fewer than there are expected
        // entries.
        EXPECT_EQ(IndexRun(static_cast<int>(c.expected.size()) - 1), c.expected);
    }
}

TEST_F(LevelSequence, RandomAfterLinearWrapsInListOrderThenNeverRepeatsTheLevelJustPlayed) {
    loadType = ScenesLoadType::RandomAfterLinear;
    StartAt(Levels({true, true, true}));
    std::vector<int> run = IndexRun(23);
    // The first pass and the wrap to index 0 follow the list. From the fifth entry on the choice
    // is random.
    EXPECT_EQ(std::vector<int>(run.begin(), run.begin() + 4), (std::vector<int>{0, 1, 2, 0}));
    std::set<int> seen;
    // Starts at 4, the first random entry, which is compared with the wrapped index 0 before it.
    for (std::size_t i = 4; i < run.size(); ++i) {
        EXPECT_NE(run[i], run[i - 1]) << "step " << i;
        seen.insert(run[i]);
    }
    // As no level follows itself, one of the three could be missing only if the other two had
    // strictly alternated through all 20 random steps.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2})) << "every other level stays possible";
}

TEST_F(LevelSequence, LevelIndexFromPassedLevelsCountCyclesTheRepeatableTail) {
    StartAt(Levels({false, false, true, true, true}));
    LevelManager& manager = LevelManager::Instance();
    EXPECT_EQ(manager.MaxLevelsCount(), 5);
    EXPECT_EQ(manager.FirstRepeatableLevelIndex(), 2);
    // From count 2 on the table follows 2 + (count - 2) % 3, because the repeatable tail starts at
    // index 2 and holds three levels. Count 7 gives 2 + 5 % 3 = 4, and count 8 gives 2 + 6 % 3 =
    // 2.
    const std::vector<std::pair<int, int>> table = {{0, 0}, {3, 3}, {4, 4},  {5, 2}, {6, 3},
                                                    {7, 4}, {8, 2}, {11, 2}, {13, 4}};
    for (auto [count, index] : table) {
        EXPECT_EQ(manager.GetLevelIndexFromLevelsCount(count), index) << "count " << count;
    }
    // Index 3 has a neighbour in the list, while index 4 is the last and goes back to the first
    // repeatable level, not to 0.
    manager.SetCurrentLevelIndex(3);
    EXPECT_EQ(manager.GetNextLevelIndex(), 4);
    manager.SetCurrentLevelIndex(4);
    EXPECT_EQ(manager.GetNextLevelIndex(), 2);
}

TEST_F(LevelSequence, FinishedBonusLevelCountsOnlyWhenBonusLevelsCount) {
    // Both rounds finish Level_1 and then the bonus level. The first step always moves the number
    // from 1 to 2, and the second reaches 3 only when bonus levels count.
    for (bool counted : {false, true}) {
        SCOPED_TRACE(counted ? "counted" : "not counted");
        world.prefs().DeleteAll();
        countBonusLevels = counted;
        AddLevels({{"Level_1"}, {"Level_Bonus_1"}, {"Level_2"}});
        world.LoadScene(world.sceneCount() - 3);
        Frames(1);
        std::vector<int> numbers{LevelManager::Instance().CurrentDisplayLevelNumber()};
        for (int i = 0; i < 2; ++i) {
            Next();
            numbers.push_back(LevelManager::Instance().CurrentDisplayLevelNumber());
        }
        EXPECT_EQ(numbers, counted ? (std::vector<int>{1, 2, 3}) : (std::vector<int>{1, 2, 2}));
    }
}

TEST_F(LevelSequence, BossAndBonusNameTestsAreCaseSensitive) {
    // Each marked name has a twin that differs in one letter's case, and the twin must count as a
    // plain level.
    StartAt({{"Level_Boss_1"}, {"Level_boss_1"}, {"Level_Bonus_1"}, {"Level_bonus_1"}});
    LevelManager& manager = LevelManager::Instance();
    EXPECT_EQ(
        (std::vector<bool>{manager.IsBossLevel(0), manager.IsBossLevel(1), manager.IsBossLevel(2)}),
        (std::vector<bool>{true, false, false}));
    EXPECT_EQ((std::vector<bool>{manager.IsBonusLevel(0), manager.IsBonusLevel(2),
                                 manager.IsBonusLevel(3)}),
              (std::vector<bool>{false, true, false}));
    // Index 4 equals the length of the list and is the first one outside it.
    EXPECT_THROW(manager.IsBossLevel(4), engine::OutOfRangeError);
}

TEST_F(LevelSequence, NextPersistsTheIndexAndTheNumberAndLogsTheSavedIndex) {
    StartAt(Levels({true, true, true, true, true}));
    Next();
    std::vector<std::pair<std::string, int>> stored;
    for (const engine::PrefsEntry& entry : world.prefs().Entries()) {
        stored.emplace_back(entry.key, std::get<std::int32_t>(entry.value));
    }
    // The whole store is compared, so a further key, such as the circle flag written too early,
    // would fail the test.
    EXPECT_EQ(stored, (std::vector<std::pair<std::string, int>>{{"CurrentDisplayLevelNumber", 2},
                                                                {"CurrentLevelIndex", 1}}));
    EXPECT_EQ(log->Count("<color=red> Saved current level index == 1 </color>"), 1u);
    EXPECT_EQ(world.activeScene().name(), "Level_1");
}

TEST_F(LevelSequence, RestartReloadsTheSceneAndChangesNothingPersisted) {
    StartAt(Levels({true, true, true}));
    Next();
    // The reference turns false once its object is destroyed, which tells a real reload from a
    // scene that was left as it was.
    engine::Ref<LevelManager> before = &LevelManager::Instance();
    // A copy taken before the restart, so later writes cannot change what is compared.
    const std::vector<engine::PrefsEntry> stored = world.prefs().Entries();
    Restart();
    EXPECT_FALSE(before) << "the level's scene was loaded again";
    EXPECT_EQ(world.activeScene().name(), "Level_1");
    // Both lists are read by the same index below, so their sizes must agree first.
    ASSERT_EQ(world.prefs().Entries().size(), stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(world.prefs().Entries()[i].key, stored[i].key);
        EXPECT_EQ(world.prefs().Entries()[i].value, stored[i].value);
    }
    EXPECT_EQ(LevelManager::Instance().CurrentLevelIndex(), 1);
    EXPECT_EQ(LevelManager::Instance().CurrentDisplayLevelNumber(), 2);
}

TEST_F(LevelSequence, DisabledManagerIgnoresTheHubUntilEnabledAgain) {
    StartAt(Levels({true, true, true}));
    LevelManager& manager = LevelManager::Instance();
    Templates::Observer& hub = Templates::Observer::Instance();
    EXPECT_EQ(hub.OnLoadNextScene.Count(), 2u) << "the default handler and the manager's";
    manager.SetEnabled(false);
    // The manager takes back its own handlers and the default ones remain. With these alone, Next
    // neither changes the scene nor stores an index.
    EXPECT_EQ(hub.OnLoadNextScene.Count(), 1u);
    EXPECT_EQ(hub.OnRestartScene.Count(), 1u);
    Next();
    EXPECT_EQ(world.activeScene().name(), "Level_0");
    EXPECT_FALSE(world.prefs().HasKey("CurrentLevelIndex"));
    // Enabling has to subscribe the manager again, or the second Next would do nothing either.
    manager.SetEnabled(true);
    Next();
    EXPECT_EQ(world.activeScene().name(), "Level_1");
}

TEST_F(LevelSequence, UnsupportedListsFailWithoutStoringAnIndex) {
    struct Case {
        const char* name;
        ScenesLoadType type;
        std::vector<PlayableLevel> levels;
        bool circlePassed;
    };
    // A random choice needs a level other than the current one, and a single level leaves none. In
    // the second case the circle flag is already stored, so the next level has to be a repeatable
    // one and the list has none.
    const std::vector<Case> cases = {
        {"random with one level", ScenesLoadType::Random, {{"Only"}}, false},
        {"no repeatable level after the circle",
         ScenesLoadType::Linear,
         {{"A", false}, {"B", false}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.prefs().DeleteAll();
        if (c.circlePassed) {
            world.prefs().SetInt("IsLevelCirclePassed", 1);
        }
        // Errors of the case before must not count towards the single one expected below.
        log->Clear();
        loadType = c.type;
        AddLevels(c.levels);
        // Scenes of earlier cases stay in the world. In the second case there are three scenes, so
        // 3 - 2 = 1 is the scene of level A.
        world.LoadScene(world.sceneCount() - static_cast<int>(c.levels.size()));
        Frames(1);
        Next();
        EXPECT_EQ(Errors().size(), 1u);
        EXPECT_FALSE(world.prefs().HasKey("CurrentLevelIndex"));
        // The failed step leaves the player in the level that was running.
        EXPECT_EQ(world.activeScene().name(), c.levels.front().sceneName);
    }
}

TEST_F(LevelSequence, StoredIndexOutsideTheListResumesAtTheFirstRepeatableLevelAndIsMended) {
    struct Case {
        const char* name;
        std::int32_t stored;
        std::vector<PlayableLevel> levels;
        std::int32_t resumed;
    };
    // Index 9 is past a list of three and -4 lies before it, so both resume at index 1, the first
    // repeatable level. Where no level is repeatable, index 0 is the fallback.
    const std::vector<Case> cases = {
        {"list shortened", 9, Levels({false, true, true}), 1},
        {"negative index", -4, Levels({false, true, true}), 1},
        {"no repeatable level", 5, Levels({false, false}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddLevels(c.levels);
        world.LoadScene(world.sceneCount() - static_cast<int>(c.levels.size()));
        Frames(1);
        // Stored after the scene has loaded, so that LoadLastLevel is what meets the bad value.
        world.prefs().SetInt("CurrentLevelIndex", c.stored);
        log->Clear();
        InFrame([] { LevelManager::Instance().LoadLastLevel(); });
        Frames(1);
        // The resumed index is written back, so the bad value does not come up again at the next
        // load.
        EXPECT_EQ(world.prefs().GetInt("CurrentLevelIndex", -1), c.resumed);
        EXPECT_EQ(world.activeScene().name(), c.levels[c.resumed].sceneName);
        // Comparing the whole list demands exactly one warning, which names the stored index, the
        // length of the list and the index used.
        EXPECT_EQ(log->Texts(engine::LogLevel::Warning),
                  (std::vector<std::string>{engine::Format(
                      "Saved level index {0} is outside the level list of {1} levels; resuming "
                      "at level index {2}",
                      c.stored, c.levels.size(), c.resumed)}));
    }
}

TEST_F(LevelSequence, DisplayedNumberStaysAtItsLargestValue) {
    StartAt(Levels({true, true}));
    // One more would overflow the integer. The number stays where it is, while the level index
    // still moves on to 1.
    world.prefs().SetInt("CurrentDisplayLevelNumber", std::numeric_limits<std::int32_t>::max());
    Next();
    EXPECT_EQ(LevelManager::Instance().CurrentDisplayLevelNumber(),
              std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(LevelManager::Instance().CurrentLevelIndex(), 1);
}

}  // namespace
