#include <gtest/gtest.h>

#include "scenario.hpp"

namespace scenario {
namespace {

TEST_F(Scenario, AutoplayThatWinsFewerLevelsThanAskedFails) {
    ProgramRun run = Headless({"--autoplay", "--levels", "5", "--seconds", "2"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.Matching("[error]"),
              (std::vector<std::string>{"[error] autoplay: won 0 of 5 levels in the run's 2 s"}));
}

TEST_F(Scenario, VersionAndUsageErrors) {
    ProgramRun version = Program({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("groovegrid ", 0), 0u) << version.out;
    for (std::vector<std::string> args :
         {std::vector<std::string>{"--headless", "--seconds", "1e300"},
          std::vector<std::string>{"--headless", "--frames", "-1"},
          std::vector<std::string>{"prefs", "dump", "--data-dir", ""}}) {
        ProgramRun run = Program(args);
        EXPECT_EQ(run.status, 2) << args[1];
        EXPECT_EQ(run.err.rfind("groovegrid: ", 0), 0u) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

TEST_F(Scenario, PressOutsideTheScreenIsWarnedWithItsLine) {
    ProgramRun run = Headless({"--frames", "2"}, "0 press 5000 10\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.Has("[warning] " + (dataDir / "input.txt").string() +
                        ":1: press at (5000, 10) is outside the 720x1280 screen"))
        << run.out;
}

}  // namespace
}  // namespace scenario
