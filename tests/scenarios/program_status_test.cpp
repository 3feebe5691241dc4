/*
 * Runs the whole program through the fixture and holds it to its exit status and to what it prints
 * on each stream. In the cases here, status 2 answers arguments, folders or content that cannot be
 * used, and status 1 answers a run or command that started and failed. The tests prepare the data
 * folder first, with a won level, a damaged store or a held lock, then run commands against it.
 * Order matters inside a test, because later commands see what earlier ones left on disk.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/game_store.hpp"
#include "engine/prefs/sqlite_prefs.hpp"
#include "scenario.hpp"

namespace scenario {
namespace {

TEST_F(Scenario, AutoplayThatWinsFewerLevelsThanAskedFails) {
    // Two seconds are too few for five wins, so the run reaches its time limit and reports the
    // shortfall. The line is looked up in the log on standard output, not in the error stream.
    ProgramRun run = Headless({"--autoplay", "--levels", "5", "--seconds", "2"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.Matching("[error]"),
              (std::vector<std::string>{"[error] autoplay: won 0 of 5 levels in the run's 2 s"}));
}

TEST_F(Scenario, VersionAndUsageErrors) {
    ProgramRun version = Program({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("groovegrid ", 0), 0u) << version.out;
    // Each list must be refused before anything reaches standard output. A step of 1e-20 over 1
    // second would ask for 1e20 frames, and /dev/zero never ends, so reading it whole would never
    // return. The failure text uses args[1], so a list needs at least two entries.
    for (std::vector<std::string> args :
         {std::vector<std::string>{"--headless", "--seconds", "1e300"},
          std::vector<std::string>{"--headless", "--frames", "-1"},
          std::vector<std::string>{"prefs", "dump", "--data-dir", ""},
          std::vector<std::string>{"--headless", "--dt", "1e-20", "--seconds", "1"},
          std::vector<std::string>{"--headless", "--replay", "/dev/zero"}}) {
        ProgramRun run = Program(args);
        EXPECT_EQ(run.status, 2) << args[1];
        EXPECT_EQ(run.err.rfind("groovegrid: ", 0), 0u) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

TEST_F(Scenario, AReplayOrScriptFileBeyondItsBoundsIsTooLarge) {
    std::filesystem::create_directories(dataDir);
    // The file has to exist before resize_file can stretch it; the 65 MiB then read as zeros
    // without being written here.
    std::ofstream(dataDir / "huge.txt");
    std::filesystem::resize_file(dataDir / "huge.txt", 65 * 1024 * 1024);
    for (const char* flag : {"--replay", "--input"}) {
        ProgramRun run = Program({"--headless", flag, (dataDir / "huge.txt").string()});
        EXPECT_EQ(run.status, 2) << flag;
        EXPECT_EQ(run.err, "groovegrid: " + (dataDir / "huge.txt").string() + ": too large\n")
            << flag;
    }
}

// A FIFO planted where the store lives neither hangs the game nor the dump: one line each.
TEST_F(Scenario, AFifoInPlaceOfTheStoreIsRefusedWithOneLine) {
    std::filesystem::create_directories(dataDir);
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here,
    // so the program has to look at the file type first.
    ASSERT_EQ(mkfifo((dataDir / "prefs.sqlite").c_str(), 0644), 0);
    ProgramRun dump = Program({"prefs", "dump", "--data-dir", dataDir.string()});
    EXPECT_EQ(dump.status, 1);
    EXPECT_NE(dump.err.find("is not a regular file"), std::string::npos) << dump.err;
    // Unlike the dump, the game still plays without its store: status 0 and exactly one warning.
    ProgramRun run = Headless({"--frames", "2"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.Matching("[warning] Preference store").size(), 1u) << run.out;
}

TEST_F(Scenario, PressOutsideTheScreenIsWarnedWithItsLine) {
    // Only x is out of range: 5000 against a width of 720. The script has one line, hence the 1
    // after the path.
    ProgramRun run = Headless({"--frames", "2"}, "0 press 5000 10\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.Has("[warning] " + (dataDir / "input.txt").string() +
                        ":1: press at (5000, 10) is outside the 720x1280 screen"))
        << run.out;
}

TEST_F(Scenario, ReadCommandsPrintOnlyTheirJsonAndChangeNothing) {
    // One won level gives the store a value to read back: CurrentLevelIndex becomes 1.
    ASSERT_EQ(Headless({"--autoplay", "--levels", "1"}).status, 0);
    ProgramRun dump = Program({"prefs", "dump", "--data-dir", dataDir.string()});
    EXPECT_EQ(dump.status, 0);
    EXPECT_EQ(nlohmann::json::parse(dump.out)["CurrentLevelIndex"], 1);
    ProgramRun inspect = Program({"inspect", "--scene", "Level_Tutorial"});
    EXPECT_EQ(inspect.status, 0) << inspect.err;
    EXPECT_EQ(nlohmann::json::parse(inspect.out)["scene"], "Level_Tutorial");

    std::ofstream(dataDir / "prefs.sqlite", std::ios::trunc) << "not a store";
    ProgramRun unreadable = Program({"prefs", "dump", "--data-dir", dataDir.string()});
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_TRUE(unreadable.out.empty()) << unreadable.out;
    EXPECT_NE(unreadable.err.find("cannot be read"), std::string::npos) << unreadable.err;
    // Reading must not move the damaged file aside either, so no renamed copy may appear.
    EXPECT_FALSE(std::filesystem::exists(dataDir / "prefs.sqlite.broken-1"));
}

TEST_F(Scenario, ResetThatCannotDeleteFailsAndASecondCopyIsTurnedAway) {
    ASSERT_EQ(Headless({"--autoplay", "--levels", "1"}).status, 0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dataDir / "prefs.sqlite").c_str(), &other), SQLITE_OK);
    // The exclusive transaction keeps other connections from writing, so the reset finds the store
    // locked.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    ProgramRun reset = Program({"prefs", "reset", "--data-dir", dataDir.string()});
    // The lock is released before the checks, since PrefsNumber below has to read the same store.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(reset.status, 1);
    EXPECT_NE(reset.err.find("could not delete the saved values"), std::string::npos) << reset.err;
    EXPECT_EQ(PrefsNumber("CurrentLevelIndex"), 1);

    // A store opened for a game run holds the folder, as a running copy of the game does.
    engine::Log log;
    std::string problem;
    // The program runs inside this process too, so the hold must turn away a second opener of the
    // same process, not just another process.
    auto running = app::OpenGameStore(dataDir, log, problem);
    ASSERT_TRUE(running);
    ProgramRun second = Headless({"--frames", "1"});
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.err, "groovegrid: the data folder " + dataDir.string() +
                              " is in use by another copy of the game\n");
    EXPECT_EQ(Program({"prefs", "reset", "--data-dir", dataDir.string()}).status, 1);
    // Destroying the store gives the folder up; without this the last reset would be refused like
    // the one above.
    running.reset();
    ProgramRun done = Program({"prefs", "reset", "--data-dir", dataDir.string()});
    EXPECT_EQ(done.status, 0) << done.err;
    EXPECT_EQ(done.out.rfind("Deleted ", 0), 0u) << done.out;
    EXPECT_NE(done.out.find("\n  CurrentLevelIndex\n"), std::string::npos) << done.out;
    EXPECT_EQ(PrefsJson(), "{}\n");
}

TEST_F(Scenario, UnusableDataFolderIsAUsageError) {
    std::ofstream(dataDir / "plain-file") << "x";
    // The first path is a regular file; the second has that file as its parent, so no folder can
    // be created there. Program is called directly because Headless would add a data folder of its
    // own.
    for (const std::filesystem::path& folder :
         {dataDir / "plain-file", dataDir / "plain-file/sub"}) {
        ProgramRun run = Program({"--headless", "--frames", "1", "--data-dir", folder.string()});
        EXPECT_EQ(run.status, 2) << folder;
        EXPECT_NE(run.err.find("--data-dir " + folder.string()), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace scenario

namespace scenario {
namespace {

// A copy of the shipped content with build.json replaced.
std::filesystem::path ContentWithBuildList(const std::filesystem::path& folder,
                                           const std::string& build) {
    const std::filesystem::path content = folder / "content";
    std::filesystem::copy(GG_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    std::ofstream(content / "build.json", std::ios::trunc) << build;
    return content;
}

TEST_F(Scenario, BrokenBuildListIsAContentErrorOfEveryCommand) {
    // In turn: a number beyond the range of a double, JSON cut off in the middle, and a scene name
    // that climbs out of the scenes folder.
    for (const char* build :
         {"{\"scenes\": [1e400]}", "{\"scenes\": [", "{\"scenes\": [\"../..\"]}"}) {
        // The recursive copy throws when a target file already exists, so the copy made for the
        // previous build list has to go first.
        std::filesystem::remove_all(dataDir / "content");
        const std::string content = ContentWithBuildList(dataDir, build).string();
        for (std::vector<std::string> args :
             {std::vector<std::string>{"validate", content},
              std::vector<std::string>{"--headless", "--frames", "1", "--content", content},
              std::vector<std::string>{"inspect", "--scene", "Level_Tutorial", "--content",
                                       content}}) {
            ProgramRun run =
                args[0] == "--headless" ? Headless({args.begin() + 1, args.end()}) : Program(args);
            EXPECT_EQ(run.status, 2) << build << " " << args[0];
            // Both streams are searched together, so the check does not depend on which one a
            // command reports to.
            EXPECT_NE((run.out + run.err).find("build.json: "), std::string::npos)
                << build << " " << args[0] << ": " << run.out << run.err;
        }
    }
    // The same kind of name given on the command line is refused as well, here against the shipped
    // content.
    ProgramRun outside = Program({"inspect", "--scene", "../.."});
    EXPECT_EQ(outside.status, 2);
    EXPECT_EQ(outside.err, "scene name \"../..\" is not a file name of scenes/\n");
}

}  // namespace
}  // namespace scenario
