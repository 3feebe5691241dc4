#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <thread>

#include "engine/base/log.hpp"
#include "engine/prefs/sqlite_prefs.hpp"
#include "scenario.hpp"

namespace scenario {
namespace {

// The indices the run said it saved, in order.
std::vector<int> SavedIndices(const std::string& output) {
    constexpr std::string_view kLine = "[info] <color=red> Saved current level index == ";
    std::vector<int> saved;
    std::ifstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(kLine, 0) == 0) {
            saved.push_back(std::stoi(line.substr(kLine.size())));
        }
    }
    return saved;
}

// Starts the program with its output in a file; once it has said it saved `lines` times, waits
// a little more and kills it without warning. Waiting for the lines rather than for a fixed time
// keeps the moments random on a fast machine and a slow, loaded one alike.
void RunAndKill(const std::vector<std::string>& args, const std::string& output, std::size_t lines,
                std::chrono::milliseconds after) {
    // The output of the run before must not count for this one.
    std::remove(output.c_str());
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        std::vector<char*> argv;
        static std::string program = GG_PROGRAM;
        argv.push_back(program.data());
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int status = 0;
    while (SavedIndices(output).size() < lines && std::chrono::steady_clock::now() < deadline &&
           waitpid(child, &status, WNOHANG) == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(after);
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
}

TEST_F(Scenario, KillsAtRandomMomentsLeaveTheLastSavedIndexOrTheOneBefore) {
    std::mt19937 random(8);
    std::uniform_int_distribution<int> lines(1, 3);
    std::uniform_int_distribution<int> delay(0, 120);
    const std::string output = (dataDir / "run.log").string();
    const std::string store = (dataDir / "prefs.sqlite").string();
    int before = 0;
    std::size_t linesSeen = 0;
    for (int run = 0; run < 6; ++run) {
        RunAndKill({"--headless", "--autoplay", "--levels", "40", "--seed", std::to_string(run),
                    "--data-dir", dataDir.string()},
                   output, static_cast<std::size_t>(lines(random)),
                   std::chrono::milliseconds(delay(random)));
        const std::vector<int> said = SavedIndices(output);
        linesSeen += said.size();
        engine::Log quiet;
        const int stored = engine::SqlitePrefs::Open(store, quiet, engine::PrefsAccess::ReadOnly)
                               ->GetInt("CurrentLevelIndex", 0);
        const int last = said.empty() ? before : said.back();
        const int previous = said.size() < 2 ? before : said[said.size() - 2];
        EXPECT_TRUE(stored == last || stored == previous)
            << "run " << run << ": stored " << stored << ", last line " << last;
        before = stored;
    }
    EXPECT_GE(linesSeen, 3u) << "the runs were killed before they played";
}

}  // namespace
}  // namespace scenario
