#include "app/options.hpp"

#include <charconv>
#include <cstdlib>

#ifndef GG_CONTENT_DIR
#define GG_CONTENT_DIR "content"
#endif

namespace app {

namespace {

std::string SystemGetenv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

template <class T>
T Number(std::string_view flag, std::string_view text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        throw UsageError("invalid value for " + std::string(flag) + ": '" + std::string(text) +
                         "'");
    }
    return value;
}

double Seconds(std::string_view flag, std::string_view text) {
    // from_chars for floating point is missing from some standard libraries, so strtod reads it.
    std::string copy(text);
    char* end = nullptr;
    double value = std::strtod(copy.c_str(), &end);
    if (copy.empty() || end != copy.c_str() + copy.size() || !(value >= 0)) {
        throw UsageError("invalid value for " + std::string(flag) + ": '" + copy + "'");
    }
    return value;
}

void ParseScreen(Options& options, std::string_view text) {
    std::size_t x = text.find('x');
    if (x == std::string_view::npos) {
        throw UsageError("invalid value for --screen: '" + std::string(text) + "' (use WxH)");
    }
    options.screenWidth = Number<int>("--screen", text.substr(0, x));
    options.screenHeight = Number<int>("--screen", text.substr(x + 1));
    if (options.screenWidth <= 0 || options.screenHeight <= 0) {
        throw UsageError("invalid value for --screen: '" + std::string(text) + "'");
    }
}

class Reader {
public:
    explicit Reader(std::span<const std::string_view> args) : args_(args) {}
    bool Done() const { return next_ >= args_.size(); }
    std::string_view Take() { return args_[next_++]; }
    std::string_view ValueOf(std::string_view flag) {
        if (Done()) {
            throw UsageError("missing value for " + std::string(flag));
        }
        return Take();
    }

private:
    std::span<const std::string_view> args_;
    std::size_t next_ = 0;
};

void ParseFlag(Options& options, std::string_view flag, Reader& reader) {
    if (flag == "--headless") {
        options.command = Command::Headless;
    } else if (flag == "--scene") {
        options.scene = reader.ValueOf(flag);
    } else if (flag == "--seconds") {
        options.seconds = Seconds(flag, reader.ValueOf(flag));
    } else if (flag == "--frames") {
        options.frames = Number<std::int64_t>(flag, reader.ValueOf(flag));
    } else if (flag == "--dt") {
        options.dt = Seconds(flag, reader.ValueOf(flag));
        if (options.dt <= 0) {
            throw UsageError("--dt must be above 0");
        }
    } else if (flag == "--screen") {
        ParseScreen(options, reader.ValueOf(flag));
    } else if (flag == "--seed") {
        options.seed = Number<std::uint64_t>(flag, reader.ValueOf(flag));
    } else if (flag == "--data-dir") {
        options.dataDir = std::string(reader.ValueOf(flag));
    } else if (flag == "--content") {
        options.contentDir = std::string(reader.ValueOf(flag));
    } else if (flag == "--input") {
        options.inputFile = std::string(reader.ValueOf(flag));
    } else if (flag == "--autoplay") {
        options.autoplay = true;
    } else if (flag == "--levels") {
        options.levels = Number<int>(flag, reader.ValueOf(flag));
        if (options.levels <= 0) {
            throw UsageError("--levels must be at least 1");
        }
    } else if (flag == "--help" || flag == "-h") {
        options.command = Command::Help;
    } else {
        throw UsageError("unknown argument '" + std::string(flag) + "'");
    }
}

}  // namespace

std::filesystem::path DefaultDataDir(std::string (*getenv)(const char*)) {
    std::string xdg = getenv("XDG_DATA_HOME");
    if (!xdg.empty()) {
        return std::filesystem::path(xdg) / "groovegrid";
    }
    std::string home = getenv("HOME");
    return std::filesystem::path(home.empty() ? "." : home) / ".local/share/groovegrid";
}

Options ParseOptions(std::span<const std::string_view> args, std::string (*getenv)(const char*)) {
    if (getenv == nullptr) {
        getenv = &SystemGetenv;
    }
    Options options;
    Reader reader(args);
    if (!reader.Done() && !args.front().starts_with("-")) {
        std::string_view command = reader.Take();
        if (command == "validate") {
            options.command = Command::Validate;
            if (!reader.Done() && !args[1].starts_with("-")) {
                options.contentDir = std::string(reader.Take());
            }
        } else if (command == "inspect") {
            options.command = Command::Inspect;
        } else if (command == "prefs") {
            std::string_view action = reader.ValueOf("prefs");
            if (action == "dump") {
                options.command = Command::PrefsDump;
            } else if (action == "reset") {
                options.command = Command::PrefsReset;
            } else {
                throw UsageError("unknown prefs action '" + std::string(action) +
                                 "' (use dump or reset)");
            }
        } else {
            throw UsageError("unknown command '" + std::string(command) + "'");
        }
    }
    while (!reader.Done()) {
        ParseFlag(options, reader.Take(), reader);
    }
    if (options.command == Command::Inspect && options.scene.empty()) {
        throw UsageError("inspect needs --scene NAME");
    }
    if (options.seconds && options.frames) {
        throw UsageError("give --seconds or --frames, not both");
    }
    if (options.contentDir.empty()) {
        options.contentDir = GG_CONTENT_DIR;
    }
    if (options.dataDir.empty()) {
        options.dataDir = DefaultDataDir(getenv);
    }
    return options;
}

const char* UsageText() {
    return "usage: groovegrid [--headless] [options]\n"
           "       groovegrid validate [DIR]\n"
           "       groovegrid inspect --scene NAME\n"
           "       groovegrid prefs dump|reset [--data-dir DIR]\n"
           "options:\n"
           "  --scene NAME      start at this scene (default: build index 0)\n"
           "  --seconds S       run S seconds of game; --frames N runs N frames\n"
           "  --dt SECONDS      frame length of the virtual clock (default 1/60)\n"
           "  --screen WxH      screen size in pixels (default 720x1280)\n"
           "  --seed N          seed of the random source\n"
           "  --data-dir DIR    where the player's progress is kept\n"
           "  --content DIR     the content folder\n"
           "  --input FILE      scripted input, one event a line\n"
           "  --autoplay        a bot plays; --levels N stops after N levels (default 3)\n";
}

}  // namespace app
