#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "scenario.hpp"

namespace scenario {
namespace {

// The reward panel opens 1.3 s after the win, below the win banner, and offers its no-thanks
// button 2.5 s on; then the gift panel's boost offer comes 1.5 s after that panel opens.
constexpr std::string_view kDeclineOffers =
    "6.8 press 360 100\n6.9 release\n"
    "8.8 press 360 280\n8.9 release\n";

TEST_F(Scenario, ScriptedWinOfTheTutorialLeadsToTheSecondLevel) {
    std::string script = std::string(kWinTutorial) + std::string(kDeclineOffers);
    ProgramRun run = Headless({"--scene", "Level_Tutorial", "--seconds", "10"}, script);
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_TRUE(run.Matching("[error]").empty()) << run.out;
    EXPECT_TRUE(run.Has("[info] <color=red> Saved current level index == 1 </color>")) << run.out;
    // The plain reward of 125 on the wallet's 100, and the first gift's step of the level.
    EXPECT_EQ(ProgressJson(),
              "{\n  \"CoinAmount\": 225,\n  \"CurrentDisplayLevelNumber\": 2,\n"
              "  \"CurrentLevelIndex\": 1,\n  \"ShadesReceiveProgress\": 34,\n"
              "  \"UpdateBarProgress\": 2\n}\n");
    EXPECT_EQ(AnalyticsLines(), (std::vector<std::string>{
                                    R"({"event":"level_start","level":1})",
                                    R"({"event":"level_end","levelComplete":true,"score":0})"}));
}

// The level reward is an experiment: the seed of a run nobody plays draws its arm, the won level
// pays it, and the events say which arm the install is in.
TEST_F(Scenario, AWonLevelPaysTheRewardOfTheInstallsExperimentArm) {
    const std::string script = std::string(kWinTutorial) + std::string(kDeclineOffers);
    for (const auto& [seed, reward] : {std::pair{"0", 125}, std::pair{"1", 150}}) {
        SCOPED_TRACE(seed);
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        ProgramRun run =
            Headless({"--scene", "Level_Tutorial", "--seconds", "10", "--seed", seed}, script);
        ASSERT_EQ(run.status, 0) << run.err << run.out;
        EXPECT_EQ(PrefsNumber("CoinAmount"), 100 + reward);
        const std::string arm = "\"LevelReward\":\"" + std::to_string(reward) + "\"";
        EXPECT_NE(PrefsJson().find("\"Experiment.LevelReward\": \"" + std::to_string(reward)),
                  std::string::npos);
        std::ifstream journal(dataDir / "analytics.jsonl");
        int events = 0;
        for (std::string line; std::getline(journal, line); ++events) {
            EXPECT_NE(line.find(arm), std::string::npos) << line;
        }
        EXPECT_EQ(events, 2);
    }
}

// The give-up button sits in the top right corner; the restart button under the next button.
TEST_F(Scenario, GiveUpShowsTheLoseBannerAndRestartReplaysTheLevel) {
    std::string script =
        "0.5 press 620 1220\n0.6 release\n"
        // The lose banner offers no next button: a press where it sits on a win does nothing.
        "2.5 press 360 710\n2.6 release\n"
        "3.0 press 360 550\n3.1 release\n"
        "4.0 press w -1.1 -1.1\n4.1 release\n";
    ProgramRun run = Headless({"--scene", "Level_Tutorial", "--seconds", "5"}, script);
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_TRUE(run.Matching("Saved current level index").empty()) << run.out;
    EXPECT_EQ(ProgressJson(), "{}\n");
    EXPECT_EQ(AnalyticsLines(),
              (std::vector<std::string>{R"({"event":"level_start","level":1})",
                                        R"({"event":"level_end","levelComplete":false,"score":0})",
                                        R"({"event":"level_start","level":1})"}));
}

// On a landscape window the layout keeps its 720 by 1280 design at 0.5625 pixels a unit: the
// give-up button still hugs the top right corner and the finish panel stays whole in the middle,
// and the camera still shows the board, so the tutorial can be won by its world positions.
TEST_F(Scenario, LandscapeScreenKeepsTheButtonsAtTheirEdgesAndTheBoardInView) {
    std::string script =
        "0.5 press 1210 684\n0.6 release\n"
        "3.0 press 640 309\n3.1 release\n"
        "4.0 press w -1.1 -1.1\n4.1 move w 0 -1.1\n4.2 move w 1.1 -1.1\n4.3 release\n"
        "5.0 press w -1.1 1.1\n5.1 move w 0 1.1\n5.2 move w 1.1 1.1\n5.3 release\n";
    ProgramRun run =
        Headless({"--scene", "Level_Tutorial", "--screen", "1280x720", "--seconds", "7"}, script);
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_EQ(AnalyticsLines(), (std::vector<std::string>{
                                    R"({"event":"level_start","level":1})",
                                    R"({"event":"level_end","levelComplete":false,"score":0})",
                                    R"({"event":"level_start","level":1})",
                                    R"({"event":"level_end","levelComplete":true,"score":0})"}));
}

TEST_F(Scenario, AutoplayWrapsOntoTheFirstRepeatableLevelAndResumes) {
    ProgramRun first = Headless({"--autoplay", "--levels", "16", "--seed", "3"});
    ASSERT_EQ(first.status, 0) << first.err << first.out;
    // After the fifteen levels of the list the next one is the first repeatable level: the
    // tutorial is not played again.
    auto saved = first.Matching("Saved current level index");
    ASSERT_EQ(saved.size(), 16u);
    EXPECT_EQ(saved[13], "[info] <color=red> Saved current level index == 14 </color>");
    EXPECT_EQ(saved[14], "[info] <color=red> Saved current level index == 1 </color>");

    // The second run starts at the level the first one left for it, with the number it showed.
    int shown = PrefsNumber("CurrentDisplayLevelNumber");
    ProgramRun second = Headless({"--autoplay", "--levels", "4", "--seed", "4"});
    ASSERT_EQ(second.status, 0) << second.err << second.out;
    auto lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 40u);
    EXPECT_EQ(lines[32], "{\"event\":\"level_start\",\"level\":" + std::to_string(shown) + "}");
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        EXPECT_NE(lines[i].find("level_start"), std::string::npos) << i;
        EXPECT_EQ(lines[i + 1], R"({"event":"level_end","levelComplete":true,"score":0})") << i;
    }
}

}  // namespace
}  // namespace scenario
