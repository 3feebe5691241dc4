#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/game_store.hpp"
#include "engine/base/log.hpp"
#include "engine/prefs/sqlite_prefs.hpp"
#include "scenario.hpp"
#include "support/files.hpp"

namespace scenario {
namespace {

using testing_support::ReadLines;

TEST_F(Scenario, ALevelSoundsItsPickUpsMergesAndWinInOrder) {
    ProgramRun run = Headless({"--scene", "Level_Tutorial", "--seconds", "3.5"}, kWinTutorial);
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_TRUE(run.Matching("[error]").empty()) << run.out;
    const std::vector<std::string> record = ReadLines(dataDir / "sounds.txt");
    // The music starts with the first touch; each drag crosses bare ground before its target.
    EXPECT_EQ(record, (std::vector<std::string>{"music music", "sound pickup", "sound hover_match",
                                                "sound merge", "sound pickup", "sound hover_match",
                                                "sound merge", "sound win"}));
}

// A drop on a dancer of another type sounds the mismatch and the walk back; with the store's
// sound switch off only the music plays, and with both off nothing does.
TEST_F(Scenario, AMismatchSoundsItsWalkBackAndTheStoreSwitchesSilenceTheGame) {
    constexpr std::string_view kMismatch =
        "0.5 press w -1.1 -1.1\n0.6 move w -1.1 0\n0.7 move w -1.1 1.1\n0.8 release\n";
    ProgramRun run = Headless({"--scene", "Level_Tutorial", "--seconds", "1.5"}, kMismatch);
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_EQ(ReadLines(dataDir / "sounds.txt"),
              (std::vector<std::string>{"music music", "sound pickup", "sound hover_mismatch",
                                        "sound walk_back"}));

    const std::vector<std::pair<std::vector<std::string_view>, std::vector<std::string>>> cases{
        {{"SoundEnabled"}, {"music music"}}, {{"SoundEnabled", "MusicEnabled"}, {}}};
    for (const auto& [keys, expected] : cases) {
        std::filesystem::remove(dataDir / "sounds.txt");
        {
            engine::Log log;
            std::string problem;
            auto store = app::OpenGameStore(dataDir, log, problem);
            ASSERT_NE(store, nullptr) << problem;
            for (std::string_view key : keys) {
                store->SetInt(key, 0);
            }
            store->Commit();
        }
        run = Headless({"--scene", "Level_Tutorial", "--seconds", "1.5"}, kMismatch);
        ASSERT_EQ(run.status, 0) << run.err << run.out;
        EXPECT_EQ(ReadLines(dataDir / "sounds.txt"), expected) << keys.size();
    }
}

}  // namespace
}  // namespace scenario
