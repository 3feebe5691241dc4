/*
 * Runs the program headless on demonstration scenes, feeding each a timed key script and searching
 * its output for the line that shows the scene reached its goal.
 */
#include <gtest/gtest.h>

#include "scenario.hpp"

namespace {

using scenario::ProgramRun;
using scenario::Scenario;

// Each demonstration scene started by name and played with keys from a script.
TEST_F(Scenario, DemonstrationScenesPlayWithTheKeyboard) {
    struct Case {
        const char* scene;
        const char* script;
        const char* line;
    };
    // Script lines give a time, a key and its new state. The first two scenes need a key held, D
    // from 0.5 to 3 and Z from 0.5 to 3.5, while the stage bar gets ten short taps of D.
    const Case cases[] = {
        {"Example_LineBars", "0.5 key D down\n3 key D up\n",
         "[info] <color=green> Finish on green progressBar! </color>"},
        {"Example_GOBar", "0.5 key Z down\n3.5 key Z up\n",
         "[info] <color=yellow> Finish in GO progress bar! </color>"},
        {"Example_StageBar",
         "0.2 key D down\n0.3 key D up\n0.4 key D down\n0.5 key D up\n0.6 key D down\n"
         "0.7 key D up\n0.8 key D down\n0.9 key D up\n1.0 key D down\n1.1 key D up\n"
         "1.2 key D down\n1.3 key D up\n1.4 key D down\n1.5 key D up\n1.6 key D down\n"
         "1.7 key D up\n1.8 key D down\n1.9 key D up\n2.0 key D down\n2.1 key D up\n",
         "[info] Random reinitialization stagebar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ProgramRun run = Headless({"--scene", c.scene}, c.script);
        ASSERT_EQ(run.status, 0) << run.err;
        // Exactly one match is required, so a goal that is never reached and one that is reported
        // twice both fail.
        EXPECT_EQ(run.Matching(c.line).size(), 1U) << run.out;
        EXPECT_TRUE(run.Matching("[error]").empty()) << run.out;
    }
}

}  // namespace
