#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace app {

// Bad arguments: the program prints the message and exits with status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Which advert provider the ads manager is given.
enum class AdsProvider { Simulated, Dummy };

enum class Command { Play, Headless, Validate, Inspect, PrefsDump, PrefsReset, Help, Version };

struct Options {
    Command command = Command::Play;
    std::filesystem::path contentDir;
    std::filesystem::path dataDir;
    std::string scene;
    std::optional<double> seconds;
    std::optional<std::int64_t> frames;
    double dt = 1.0 / 60.0;
    int screenWidth = 720;
    int screenHeight = 1280;
    std::uint64_t seed = 0;
    std::filesystem::path inputFile;
    bool autoplay = false;
    int levels = 3;
    // Offscreen frames: each file (which may hold "{t}") with the game time it shows.
    struct Screenshot {
        std::string file;
        double at = 0;
    };
    std::vector<Screenshot> screenshots;
    // As given on the command line, before they pair up into screenshots.
    std::vector<std::string> screenshotFiles;
    std::vector<double> screenshotTimes;
    // The window's size before it is fitted to the display; fullscreen instead.
    std::optional<std::pair<int, int>> windowSize;
    bool fullscreen = false;
    // A session written as it is played, or one played back.
    std::filesystem::path recordFile;
    std::filesystem::path replayFile;
    AdsProvider ads = AdsProvider::Simulated;
    double adFill = 1;
    // The analytics answer given on the command line; none lets the player answer.
    std::optional<bool> consent;
    // Headless, scripted and bot runs allow analytics while the store holds no answer.
    bool consentByDefault = true;
    // The system's language as its locale names it ("de_DE.UTF-8"), empty when it gives none.
    std::string systemLanguage;
    // Set by the program's main, never by an option: once the store is saved at the end of the
    // run, the content's caches are left to the process's exit instead of being freed.
    bool leaveCachesAtExit = false;
};

}  // namespace app
