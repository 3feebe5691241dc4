#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "scenario.hpp"
#include "support/analytics_lines.hpp"

namespace scenario {
namespace {

// With the mouse: the coins-for-video button (at the point given), then the tutorial won by two
// drags once the advert is over, the reward panel's no-thanks button once it shows (2.5 s after
// the win) and the gift panel's boost offer's own (1.5 s after that); then Esc. F3 shows the
// frame-time overlay. The events lie far apart, so that each lands in a frame of its own even when
// a loaded machine draws the window slowly; a real clock makes frames as long as they take, and a
// frame longer than a third of a second advances game time by only that third, so the panels come
// later in real time than in game time.
std::string SessionThenEsc(std::pair<int, int> video, std::pair<int, int> reward,
                           std::pair<int, int> boost) {
    auto at = [](std::pair<int, int> point) {
        return std::to_string(point.first) + " " + std::to_string(point.second);
    };
    return "0.2 key F3 down\n0.3 key F3 up\n"
           "0.5 press " +
           at(video) +
           "\n0.7 release\n"
           "5.0 press w -1.1 -1.1\n5.4 move w 0 -1.1\n5.8 move w 1.1 -1.1\n6.2 release\n"
           "7.0 press w -1.1 1.1\n7.4 move w 0 1.1\n7.8 move w 1.1 1.1\n8.2 release\n"
           "19.0 press " +
           at(reward) +
           "\n19.4 release\n"
           "23.0 press " +
           at(boost) +
           "\n23.4 release\n"
           "25.0 key Escape down\n";
}
// The coins of the video and the plain reward of the level, and the first gift's step.
// With the install that seed 0 draws; its first run's time is written as 0.
constexpr const char* kStoreAfterSession =
    "{\n  \"CoinAmount\": 275,\n  \"CurrentDisplayLevelNumber\": 2,\n"
    "  \"CurrentLevelIndex\": 1,\n  \"Experiment.LevelReward\": \"125\",\n"
    "  \"InstallId\": \"2be8daa519888abc\",\n  \"InstallTime\": \"0\",\n"
    "  \"ShadesReceiveProgress\": 34,\n  \"UpdateBarProgress\": 2\n}\n";

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool OnPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (access((folder + "/" + tool).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

struct WindowRun {
    int status = -1;
    std::string out;
    std::string err;
};

// An X display of its own for a test: Xvfb started here, ended with the test.
class OwnDisplay {
public:
    OwnDisplay() {
        int ends[2];
        if (pipe(ends) != 0) {
            return;
        }
        server_ = fork();
        if (server_ == 0) {
            close(ends[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            const std::string fd = std::to_string(ends[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x1500x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ends[1]);
        // Xvfb writes its display number once it takes connections.
        char number[16] = {};
        const ssize_t got = read(ends[0], number, sizeof number - 1);
        close(ends[0]);
        if (got > 0) {
            name_ = ":" + std::string(number, static_cast<std::size_t>(got - 1));
        }
    }
    ~OwnDisplay() {
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }
    const std::string& name() const { return name_; }

private:
    pid_t server_ = -1;
    std::string name_;
};

// Runs the program in a window on a virtual X display of its own, large enough for the
// window's full 720x1280. The X and D-Bus libraries keep a few allocations to the end of the
// process, which the leak checker of a sanitizer build is told about.
WindowRun RunInWindow(const std::filesystem::path& folder, const std::vector<std::string>& args) {
    const auto suppressions = folder / "lsan.supp";
    std::ofstream(suppressions) << "leak:libdbus-1.so\nleak:libX11.so\n";
    const auto out = folder / "window.out";
    const auto err = folder / "window.err";
    // Xvfb picks a free display number itself; xvfb-run's own search races with other tests'
    // servers starting at the same moment.
    OwnDisplay display;
    if (display.name().empty()) {
        return {-1, "", "Xvfb did not start"};
    }
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        setenv("DISPLAY", display.name().c_str(), 1);
        setenv("LSAN_OPTIONS", ("suppressions=" + suppressions.string()).c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
        dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
        std::vector<std::string> words = {GG_PROGRAM};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    // A window that never quits is a failure, not a hung test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(-child, SIGKILL);
            waitpid(child, &status, 0);
            return {-1, Read(out), Read(err) + "\n(killed after 120 s)"};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out), Read(err)};
}

class WindowScenario : public Scenario {
protected:
    void SetUp() override {
        Scenario::SetUp();
        if (!OnPath("Xvfb")) {
            GTEST_SKIP() << "Xvfb is missing (scripts/install-deps installs it)";
        }
    }
};

TEST_F(WindowScenario, ScriptedSessionInTheWindowQuitsOnEscSavedAndReplaysHeadlessTheSame) {
    // Where the buttons are on the window's 720x1280, from the program's inspector.
    const nlohmann::json scene = nlohmann::json::parse(
        Program({"inspect", "--scene", "Level_Tutorial", "--data-dir", dataDir.string()}).out);
    std::map<std::string, std::pair<int, int>> points;
    for (const auto& object : scene["objects"]) {
        const auto& p = object["screenPosition"];
        points[object["path"].get<std::string>()] = {static_cast<int>(p[0].get<float>()),
                                                     static_cast<int>(p[1].get<float>())};
    }
    auto named = [&points](std::string_view name) {
        for (const auto& [path, point] : points) {
            if (path.ends_with(name)) {
                return point;
            }
        }
        ADD_FAILURE() << "no " << name << " in the tutorial";
        return std::pair<int, int>{};
    };
    const auto video = named("/Coins For Video");
    const auto reward = named("/Reward Multiplier Panel/Reward Body/Card/No Thanks Button");
    const auto boost = named("/Gift Panel/Body/Card/Boost Offer/No Thanks Button");
    const auto script = dataDir / "input.txt";
    std::ofstream(script) << SessionThenEsc(video, reward, boost);
    const auto windowData = dataDir / "window";
    const auto record = dataDir / "session.txt";
    const auto shot = dataDir / "window.png";
    WindowRun window =
        RunInWindow(dataDir, {"--scene", "Level_Tutorial", "--data-dir", windowData.string(),
                              "--input", script.string(), "--record", record.string(),
                              "--screenshot", shot.string(), "--at", "2"});
    ASSERT_EQ(window.status, 0) << window.err << window.out;
    EXPECT_NE(window.out.find("[info] <color=red> Saved current level index == 1 </color>"),
              std::string::npos)
        << window.out;
    // The store's last frame was committed when Esc ended the run.
    EXPECT_EQ(testing_support::WithFirstRunAtZero(
                  Program({"prefs", "dump", "--data-dir", windowData.string()}).out),
              kStoreAfterSession);

    // The window drew its frames: the one saved is the window's size and not a blank.
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load(shot.string().c_str(), &width, &height, &channels, 4), stbi_image_free);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 720);
    EXPECT_EQ(height, 1280);
    int differing = 0;
    for (int i = 0; i < width * height; i += 97) {
        differing += std::memcmp(pixels.get() + i * 4, pixels.get(), 3) != 0 ? 1 : 0;
    }
    EXPECT_GT(differing, width * height / 97 / 4);

    // The session plays back headless to the same log, store and analytics.
    ProgramRun replay =
        Program({"--headless", "--replay", record.string(), "--data-dir", dataDir.string()});
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(replay.out, window.out);
    EXPECT_EQ(testing_support::WithFirstRunAtZero(PrefsJson()), kStoreAfterSession);
    EXPECT_EQ(AnalyticsLines(), std::vector<std::string>(
                                    {R"({"event":"level_start","level":1})",
                                     R"({"event":"level_end","levelComplete":true,"score":0})"}));
    EXPECT_EQ(testing_support::WithFirstRunAtZero(Read(windowData / "analytics.jsonl")),
              testing_support::WithFirstRunAtZero(Read(dataDir / "analytics.jsonl")));
}

// The bot plays in the window until the window is told to close (a terminate signal arrives as
// the same quit event as the close button); the progress it made is in the store.
TEST_F(WindowScenario, ClosingTheWindowWhileTheBotPlaysSavesTheProgress) {
    OwnDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    const auto out = dataDir / "window.out";
    const auto suppressions = dataDir / "lsan.supp";
    std::ofstream(suppressions) << "leak:libdbus-1.so\nleak:libX11.so\n";
    const pid_t child = fork();
    if (child == 0) {
        setenv("DISPLAY", display.name().c_str(), 1);
        setenv("LSAN_OPTIONS", ("suppressions=" + suppressions.string()).c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
        dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
        execl(GG_PROGRAM, GG_PROGRAM, "--autoplay", "--levels", "40", "--data-dir", dataDir.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    const std::string saved = "[info] <color=red> Saved current level index == 1 </color>";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int status = 0;
    bool exited = false;
    while (Read(out).find(saved) == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        if (waitpid(child, &status, WNOHANG) != 0) {
            exited = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!exited) {
        kill(child, SIGTERM);
        waitpid(child, &status, 0);
    }
    const std::string log = Read(out);
    ASSERT_NE(log.find(saved), std::string::npos) << log;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The last index the run said it saved is the one in the store.
    const std::string prefix = "Saved current level index == ";
    const std::size_t last = log.rfind(prefix);
    EXPECT_EQ(PrefsNumber("CurrentLevelIndex"), std::stoi(log.substr(last + prefix.size())));
}

// No display server at all, and a display whose driver gives no GL (SDL's dummy driver). ctest
// runs each test in its own process, so the environment changes stay within this one.
TEST_F(Scenario, WithoutADisplayThePlayCommandSaysSoOnceAndTheBotPlaysHeadless) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        GTEST_SKIP() << "an earlier test of this process chose the video driver";
    }
    struct Case {
        const char* driver;
        const char* reason;
    };
    for (const Case& c : {Case{nullptr, "(no display: neither DISPLAY nor WAYLAND_DISPLAY is set)"},
                          Case{"dummy", "(no GL library: "}}) {
        // The player's own save: the tutorial won once by a script.
        std::filesystem::remove_all(dataDir);
        ASSERT_EQ(Headless({"--scene", "Level_Tutorial", "--seconds", "1"}).status, 0);
        const std::string save = PrefsJson();
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        if (c.driver != nullptr) {
            setenv("SDL_VIDEODRIVER", c.driver, 1);
        }
        ProgramRun run = Program({"--levels", "1", "--data-dir", dataDir.string()});
        unsetenv("SDL_VIDEODRIVER");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_TRUE(run.err.starts_with(std::string("groovegrid: no window ") + c.reason))
            << run.err;
        EXPECT_NE(run.err.find("the bot plays headless instead, on the throw-away data folder "),
                  std::string::npos)
            << run.err;
        EXPECT_TRUE(run.Has("[info] autoplay: 1 levels won")) << run.out;
        EXPECT_EQ(PrefsJson(), save) << "the bot played on the player's save";
        const std::string folder = run.err.substr(run.err.rfind(' ') + 1, std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(folder.substr(0, folder.size() - 1))) << folder;
    }
}

}  // namespace
}  // namespace scenario
