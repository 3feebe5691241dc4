/*
 * Checks the two level displays, the number label and the strip of five blocks, against progress
 * kept in the stored preferences. A test writes the preferences it needs, loads a level and runs
 * one frame, then reads back the texts, marks and fill as well as the numbers the strip stores.
 * Preferences have to be set before the level is played, because the displays take them up as they
 * start. Further tests raise the start, win and loss events to see the fill move and the displays
 * hide, or store numbers at the edges of their range.
 */
#include <gtest/gtest.h>

#include <limits>

#include "level_world.hpp"
#include "levels/global_level_progress_bar.hpp"
#include "levels/level_progress_bar.hpp"

namespace {

using levels_testing::LevelManager;
using Templates::Observer;
using Templates::UI::GlobalLevelProgressBar;
using Templates::UI::LevelProgressBar;
using Block = GlobalLevelProgressBar::GlobalLevelProgressBarBlock;

// Level scenes with both displays: the number label and a strip of five blocks, each with its
// label and its two marks.
class LevelDisplays : public levels_testing::LevelWorld {
protected:
    // The callback is set in the constructor, so it is in place before a test loads its first
    // level and each level scene gets its own displays.
    LevelDisplays() {
        extraObjects = [this] { BuildDisplays(); };
    }

    // The references that a scene would normally supply are wired by hand, right after each
    // component is added and before its start step has run.
    void BuildDisplays() {
        engine::GameObject& numberObject = world.CreateObject("Level Number");
        auto& label = Child(numberObject, "Label").AddComponent<engine::Text>();
        auto& number = numberObject.AddComponent<LevelProgressBar>();
        number.levelNumber = &label;

        engine::GameObject& strip = world.CreateObject("Strip");
        auto& fill = strip.AddComponent<engine::Image>();
        auto& bar = strip.AddComponent<GlobalLevelProgressBar>();
        bar.progressBarImage = &fill;
        for (int i = 0; i < 5; ++i) {
            engine::GameObject& blockObject = Child(strip, "Block " + std::to_string(i));
            Block block;
            block.levelText = &Child(blockObject, "Number").AddComponent<engine::Text>();
            block.bossImage = &Child(blockObject, "Boss").AddComponent<engine::Image>();
            block.bonusImage = &Child(blockObject, "Bonus").AddComponent<engine::Image>();
            bar.progressBlocks.push_back(block);
        }
    }

    engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& child = world.CreateObject(name);
        child.transform().SetParent(&parent.transform());
        return child;
    }

    // Loads the level at an index and lets the strip's start step run.
    void Play(int index) {
        world.LoadScene(index);
        Frames(1);
    }

    // Looks the strip up again on each call, because loading a level builds a new one. The result
    // is dereferenced unchecked, so a level scene must be loaded.
    GlobalLevelProgressBar& Strip() { return *world.FindObjectOfType<GlobalLevelProgressBar>(); }

    // What each block shows, as a player reads the strip: a number, "boss" or "bonus".
    std::vector<std::string> Blocks() {
        std::vector<std::string> shown;
        for (const Block& block : Strip().progressBlocks) {
            const bool number = block.levelText->gameObject().activeSelf();
            const bool boss = block.bossImage->gameObject().activeSelf();
            const bool bonus = block.bonusImage->gameObject().activeSelf();
            // The three flags add up as integers, so a block that shows nothing gives 0 and one
            // with a number under its boss mark gives 2. Both fail.
            EXPECT_EQ(number + boss + bonus, 1) << "one part of a block shows";
            shown.push_back(number ? block.levelText->text : boss ? "boss" : "bonus");
        }
        return shown;
    }

    float Fill() { return Strip().progressBarImage->fillAmount(); }
    // The fallback of -1 tells a missing key apart from the counts and numbers expected here.
    int Stored(const char* key) { return world.prefs().GetInt(key, -1); }
};

// List index 2 is a boss and index 4 a bonus level, so the first group of five shows both marks.
// Indexes 5 to 9 are plain, so the second group shows numbers alone.
const std::vector<Templates::LevelManagement::PlayableLevel> kLevels = {
    {"Level_1"}, {"Level_2"}, {"Level_Boss_1"}, {"Level_4"},  {"Level_Bonus_1"}, {"Level_6"},
    {"Level_7"}, {"Level_8"}, {"Level_9"},      {"Level_10"}, {"Level_11"}};

TEST_F(LevelDisplays, ANewPlayerSeesTheFirstGroupAndTheFillMovesOnAtTheStart) {
    AddLevels(kLevels);
    Play(0);
    // Block 0 is the level being played: its number and its mark both describe list index 0.
    EXPECT_EQ(Blocks(), (std::vector<std::string>{"1", "2", "boss", "4", "bonus"}));
    EXPECT_FLOAT_EQ(Fill(), 0.14f);
    // Starting the game moves the fill from 0.14 to 0.185 while the position stays 1.
    InFrame([] { Observer::Instance().OnStartGame.Raise(); });
    EXPECT_FLOAT_EQ(Fill(), 0.185f);
    EXPECT_EQ(world.FindObjectOfType<LevelProgressBar>()->levelNumber->text, "1");
}

TEST_F(LevelDisplays, BlocksAreNumberedFromTheStoredFirstNumberWithBossAndBonusMarks) {
    AddLevels(
        {{"Level_A"}, {"Level_B"}, {"Level_Boss_C"}, {"Level_D"}, {"Level_Bonus_E"}, {"Level_F"}});
    // A passed count of 1 puts list index 0 in the first block, which is why the marks fall on the
    // third and fifth blocks.
    world.prefs().SetInt("PassedLevelsCount", 1);
    // Block i shows 7 + i, so the boss and bonus marks stand where 9 and 11 would be. The label
    // follows its own key and shows 12.
    world.prefs().SetInt("FirstDisplayLevelNumber", 7);
    world.prefs().SetInt("CurrentDisplayLevelNumber", 12);
    Play(0);
    EXPECT_EQ(Blocks(), (std::vector<std::string>{"7", "8", "boss", "10", "bonus"}));
    EXPECT_EQ(world.FindObjectOfType<LevelProgressBar>()->levelNumber->text, "12");
}

TEST_F(LevelDisplays, TheStripRollsOverToANewGroupPastItsFifthLevel) {
    AddLevels(kLevels);
    // Position 6 lies past the five blocks, so the strip goes back to position 1 and opens a new
    // group. The stored passed count becomes 6, which puts list index 5, Level_6, in the first
    // block.
    world.prefs().SetInt("UpdateBarProgress", 6);
    world.prefs().SetInt("CurrentDisplayLevelNumber", 6);
    Play(5);
    EXPECT_EQ(Stored("UpdateBarProgress"), 1);
    EXPECT_EQ(Stored("PassedLevelsCount"), 6);
    EXPECT_EQ(Stored("FirstDisplayLevelNumber"), 6);
    EXPECT_EQ(Blocks(), (std::vector<std::string>{"6", "7", "8", "9", "10"}));
    EXPECT_FLOAT_EQ(Fill(), 0.14f);
}

TEST_F(LevelDisplays, TheFillOfEachPositionAtTheStartAndOnceTheGameHasStarted) {
    AddLevels(kLevels);
    // Both tables are read at position - 1. Position 2, for example, starts at 0.355 and moves to
    // 0.4, while position 5 is full from the beginning and has nowhere to move.
    const float atStart[] = {0.14f, 0.355f, 0.57f, 0.785f, 1.0f};
    const float started[] = {0.185f, 0.4f, 0.61f, 0.825f, 1.0f};
    for (int position = 1; position <= 5; ++position) {
        SCOPED_TRACE(position);
        // Written before Play, since the strip reads its position when the level starts.
        world.prefs().SetInt("UpdateBarProgress", position);
        Play(0);
        EXPECT_FLOAT_EQ(Fill(), atStart[position - 1]);
        InFrame([] { Observer::Instance().OnStartGame.Raise(); });
        EXPECT_FLOAT_EQ(Fill(), started[position - 1]);
    }
    // The loop has ended on position 5, so this asks the strip whose bar is full.
    EXPECT_TRUE(Strip().Decrease()) << "the last position starts full";
    // The log covers all five rounds, so neither message may have appeared at any position.
    EXPECT_EQ(log->Count("Finish was triggered in Templates.UI.GlobalLevelProgressBar with "
                         "CurrentProgress() == 0"),
              0U);
    EXPECT_EQ(log->Count("Finish was triggered in Templates.UI.GlobalLevelProgressBar with "
                         "CurrentProgress() == 1"),
              0U);
}

TEST_F(LevelDisplays, EndingTheLevelHidesBothAndTheNextLevelStillCounts) {
    AddLevels(kLevels);
    Play(0);
    // The references are taken before the win and go on reaching the two displays once they are
    // inactive.
    engine::Ref<GlobalLevelProgressBar> strip = &Strip();
    engine::Ref<LevelProgressBar> number = world.FindObjectOfType<LevelProgressBar>();
    InFrame([] {
        Observer::Instance().OnStartGame.Raise();
        Observer::Instance().CallOnWinLevel();
    });
    EXPECT_FALSE(strip->gameObject().activeSelf());
    EXPECT_FALSE(number->gameObject().activeSelf());
    Next();
    // Read before a frame of the new level has run: the stored position moves from 1 to 2 although
    // the strip was hidden by the win.
    EXPECT_EQ(Stored("UpdateBarProgress"), 2);
    Frames(1);
    EXPECT_FLOAT_EQ(Fill(), 0.355f);
    // Reloads the level that is already at position 2, and a second count here would store 3.
    Restart();
    EXPECT_EQ(Stored("UpdateBarProgress"), 2) << "a restart changes nothing";
}

// A loss must hide the displays just as a win does, although it goes through another event of the
// hub.
TEST_F(LevelDisplays, ALossHidesBoth) {
    AddLevels(kLevels);
    Play(0);
    engine::Ref<GlobalLevelProgressBar> strip = &Strip();
    engine::Ref<LevelProgressBar> number = world.FindObjectOfType<LevelProgressBar>();
    InFrame([] {
        Observer::Instance().OnStartGame.Raise();
        Observer::Instance().CallOnLoseLevel();
    });
    EXPECT_FALSE(strip->gameObject().activeSelf());
    EXPECT_FALSE(number->gameObject().activeSelf());
}

TEST_F(LevelDisplays, ANegativeStoredPassedCountIsMendedAndTheStripStillWorks) {
    AddLevels(kLevels);
    // A negative count would point before the start of the level list. The strip stores 1 in its
    // place, reports this once and writes no error.
    world.prefs().SetInt("PassedLevelsCount", -7);
    Play(0);
    EXPECT_EQ(Stored("PassedLevelsCount"), 1);
    EXPECT_EQ(log->Count("Saved passed levels count -7 is negative; the level strip starts over "
                         "at 1"),
              1U);
    EXPECT_EQ(log->Texts(engine::LogLevel::Error).size(), 0U);
    engine::Ref<GlobalLevelProgressBar> strip = &Strip();
    InFrame([] {
        Observer::Instance().OnStartGame.Raise();
        Observer::Instance().CallOnWinLevel();
    });
    EXPECT_FALSE(strip->gameObject().activeSelf());
    // The mended strip has to count on as usual, from position 1 to 2.
    Next();
    EXPECT_EQ(Stored("UpdateBarProgress"), 2);
}

TEST_F(LevelDisplays, NumbersAtTheTopOfTheIntegerStayThere) {
    AddLevels(kLevels);
    // The later blocks would need the largest value plus 1 or more, which does not fit the
    // integer. They must show the same largest number as the first block and not wrap to a
    // negative one.
    world.prefs().SetInt("FirstDisplayLevelNumber", std::numeric_limits<std::int32_t>::max());
    Play(0);
    const std::string top = std::to_string(std::numeric_limits<std::int32_t>::max());
    for (const std::string& shown : Blocks()) {
        // Boss and bonus blocks show a mark in place of a number, so they are left out.
        if (shown != "boss" && shown != "bonus") {
            EXPECT_EQ(shown, top);
        }
    }
}

}  // namespace
