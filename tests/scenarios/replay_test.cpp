/*
 * Checks that a recorded session file is enough to repeat a run, and that a malformed one is
 * refused. The first test lets the bot play into one data folder while recording, replays the file
 * into a second, empty folder, and compares the log, the store dump and the analytics. First-run
 * times differ between the two installs, so they are set to zero on both sides before comparing.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "scenario.hpp"
#include "support/analytics_lines.hpp"
#include "support/files.hpp"

namespace scenario {
namespace {

// A replay has no bot and so lacks its lines; the rest keep their order, since the logs are
// compared line by line.
std::vector<std::string> WithoutBotLines(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
        if (line.find("autoplay:") == std::string::npos) {
            kept.push_back(line);
        }
    }
    return kept;
}

// The file's lines with every first-run time written as 0.
std::vector<std::string> ReadRunLines(const std::filesystem::path& path) {
    std::vector<std::string> lines = testing_support::ReadLines(path);
    for (std::string& line : lines) {
        line = testing_support::WithFirstRunAtZero(std::move(line));
    }
    return lines;
}

// The bot's play, recorded headless on a screen of another shape, is played back without it; with
// half the adverts filled, the bot's choices must not take draws the game's replay would see.
TEST_F(Scenario, RecordedBotSessionReplaysToTheSameLogStoreAndAnalytics) {
    struct Case {
        std::string seed;
        std::string levels;
        std::vector<std::string> extra;
    };
    const std::vector<Case> cases = {{"7", "2", {}}, {"5", "6", {"--ad-fill", "0.5"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + c.seed);
        // Both cases share one dataDir, so the seed goes into every name; a store left by the
        // first case would otherwise change how the second starts.
        const auto played = dataDir / ("played-" + c.seed);
        const auto record = dataDir / ("session-" + c.seed + ".txt");
        std::vector<std::string> args = {
            "--headless", "--autoplay", "--levels",   c.levels,        "--seed",   c.seed,
            "--screen",   "600x900",    "--data-dir", played.string(), "--record", record.string()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        ProgramRun bot = Program(args);
        ASSERT_EQ(bot.status, 0) << bot.err << bot.out;
        const std::string playedStore = testing_support::WithFirstRunAtZero(
            Program({"prefs", "dump", "--data-dir", played.string()}).out);
        // Two empty stores would compare equal and prove nothing, so the bot must have saved
        // something.
        ASSERT_NE(playedStore, "{}\n");

        const auto replayed = dataDir / ("replayed-" + c.seed);
        // No seed, screen or ad fill is passed here: whatever the run needs of them has to come
        // from the session file.
        ProgramRun replay =
            Program({"--headless", "--data-dir", replayed.string(), "--replay", record.string()});
        ASSERT_EQ(replay.status, 0) << replay.err;
        EXPECT_EQ(replay.lines, WithoutBotLines(bot.lines));
        // The same install, its id and variants, only its first run is later.
        EXPECT_EQ(testing_support::WithFirstRunAtZero(
                      Program({"prefs", "dump", "--data-dir", replayed.string()}).out),
                  playedStore);
        EXPECT_EQ(ReadRunLines(replayed / "analytics.jsonl"),
                  ReadRunLines(played / "analytics.jsonl"));
    }
}

TEST_F(Scenario, SessionFilesThatDoNotReadStopTheReplayNamingTheLine) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Lines count from 1, so a fault in the third line is reported as session.txt:3. Among the
    // refused values are a negative frame time, a coordinate that is not a number and a screen of
    // zero width. A seed is refused once a frame has been read.
    const std::vector<Case> cases = {
        {"frame 0.1\n", "session.txt:1: not a session file"},
        {"session 1\npress 1 2\n", "session.txt:2: input before the first frame"},
        {"session 1\nframe -1\n", "session.txt:2: expected 'frame SECONDS'"},
        {"session 1\nframe 0.1\n  move 1 nan\n", "session.txt:3: expected 'move X Y'"},
        {"session 1\nframe 0.1\n  key sideways Q\n", "session.txt:3: expected 'key down NAME'"},
        {"session 1\nframe 0.1\nseed 3\n", "session.txt:3: 'seed' belongs before"},
        {"session 1\nscreen 0 10\n", "session.txt:2: expected 'screen W H'"},
        {"session 1\nframe 0.1 extra\n", "session.txt:2: unexpected 'extra'"},
        {"session 1\njump\n", "session.txt:2: unknown line 'jump'"},
    };
    for (const Case& c : cases) {
        const auto file = dataDir / "session.txt";
        // Opening truncates the previous case's text, and the temporary stream closes at the end
        // of the statement, so the program reads a complete file.
        std::ofstream(file) << c.text;
        ProgramRun run = Headless({"--replay", file.string()});
        EXPECT_EQ(run.status, 2) << c.text;
        // Only a part is matched, because the message may carry the folder's path and further
        // words.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.text << " gave: " << run.err;
    }
}

}  // namespace
}  // namespace scenario
