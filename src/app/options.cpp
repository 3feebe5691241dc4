/*
 * Turns the command line into one Options value and supplies the usage and version texts.
 * ParseOptions declares flags and subcommands to CLI11, whose parse runs the handlers that write
 * into Options. Only afterwards does it settle what depends on several arguments: the final
 * command, the screenshot pairs, the frame bound and the combinations that exclude each other.
 * Default folders are filled in last. BuildUsage runs the same option declarations over a parser
 * of its own.
 */
#include "app/options.hpp"

#include <pwd.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

#include "app/option_list.hpp"
#include "engine/base/format.hpp"

#ifndef GG_CONTENT_DIR
// A build may define its own folder; this fallback is relative, so it depends on the working
// folder.
#define GG_CONTENT_DIR "content"
#endif
#ifndef GG_VERSION
// This must be a string literal, because VersionText joins it to another literal.
#define GG_VERSION "0"
#endif

namespace app {

namespace {

// A run is bounded so that its frame count stays a number the clock can hold.
constexpr double kMaxSeconds = 1e6;
// Bounds --frames directly, and --seconds together with --dt through CheckFrameCount.
constexpr std::int64_t kMaxFrames = 1'000'000'000;
constexpr double kMaxFrameSeconds = 1;
// Small enough that the casts to int in ReadSize cannot overflow.
constexpr int kMaxScreenSide = 16384;
constexpr int kMaxLevels = 1'000'000;

// An account without an entry or a home gives an empty text, which DefaultDataDir then refuses as
// not absolute.
std::string AccountHome() {
    const passwd* account = ::getpwuid(::getuid());
    return account != nullptr && account->pw_dir != nullptr ? account->pw_dir : "";
}

// An unset variable becomes an empty text, since a string must not be built from a null pointer.
std::string SystemGetenv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Splits at the first "x": "720x1280" gives the sides "720" and "1280", each checked on its own
// from 1 to kMaxScreenSide.
std::pair<int, int> ReadSize(std::string_view flag, std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) {
        throw UsageError("invalid value for " + std::string(flag) + ": '" + std::string(text) +
                         "' (use WxH)");
    }
    const auto side = [&](std::string_view part) {
        return static_cast<int>(ReadInteger(flag, part, 1, kMaxScreenSide));
    };
    // The braces evaluate from left to right, so when both sides are bad the width is the one
    // reported.
    return {side(text.substr(0, x)), side(text.substr(x + 1))};
}

void ReadScreen(Options& options, std::string_view text) {
    std::tie(options.screenWidth, options.screenHeight) = ReadSize("--screen", text);
}

// Files and times pair up in order; one file takes every time, and then needs "{t}" to keep the
// frames apart.
void PairScreenshots(Options& options, const std::vector<std::string>& files,
                     const std::vector<double>& times) {
    if (files.empty() && times.empty()) {
        return;
    }
    if (files.empty() || times.empty()) {
        throw UsageError("--screenshot FILE and --at SECONDS go together");
    }
    // Two files with two times pair up, and one file goes with any number of times, but two files
    // with one time are refused.
    if (files.size() != 1 && files.size() != times.size()) {
        throw UsageError("give one --at for each --screenshot, or one --screenshot with {t}");
    }
    // With a fixed name, each later frame would be written over the one before. A single time
    // needs no {t}.
    if (files.size() == 1 && times.size() > 1 && files[0].find("{t}") == std::string::npos) {
        throw UsageError("--screenshot " + files[0] + " needs {t} in its name for several --at");
    }
    for (std::size_t i = 0; i < times.size(); ++i) {
        // One file "f{t}.png" with the times 1 and 2 gives two entries that hold the same pattern;
        // {t} is not replaced here.
        options.screenshots.push_back({files.size() == 1 ? files[0] : files[i], times[i]});
    }
}

// The run's frame count must stay a number the clock can hold: a tiny --dt over a long run is
// refused rather than turned into a count that does not fit.
void CheckFrameCount(const Options& options) {
    double longest = options.seconds.value_or(0);
    for (const Options::Screenshot& shot : options.screenshots) {
        // A headless run may go on to one second past its last shot, so that second counts as
        // well.
        longest = std::max(longest, shot.at + 1);
    }
    // With --seconds 1000000, a --dt of 0.01 makes 100 million frames and passes, while 0.0001
    // makes 10 billion and is refused. The division relies on --dt being above 0.
    if (longest / options.dt > static_cast<double>(kMaxFrames)) {
        throw UsageError(engine::Format("--dt {0} makes more than {1} frames of a {2} s run",
                                        options.dt, kMaxFrames, longest));
    }
}

// The options every command accepts; each adds its line to the usage text in this order.
void AddRunOptions(OptionList& list, Options& options) {
    // The handlers keep a reference to `options`, so it must live until the parse is over.
    list.Flag("--headless", "", "run without a window (scripted input or --autoplay)",
              [&options] { options.command = Command::Headless; });
    list.Value("--scene", "NAME", "start at this scene (default: build index 0)",
               [&options](std::string_view text) { options.scene = text; });
    list.Value("--seconds", "S", "run S seconds of game", [&options](std::string_view text) {
        options.seconds = ReadNumber("--seconds", text, 0, kMaxSeconds);
    });
    list.Value("--frames", "N", "run N frames", [&options](std::string_view text) {
        options.frames = ReadInteger("--frames", text, 0, kMaxFrames);
    });
    list.Value("--dt", "SECONDS", "frame length of the virtual clock (default 1/60)",
               [&options](std::string_view text) {
                   // ReadNumber lets its lower end through, so 0 needs the check below; the frame
                   // count is later divided by this value.
                   options.dt = ReadNumber("--dt", text, 0, kMaxFrameSeconds);
                   if (options.dt <= 0) {
                       throw UsageError("--dt must be above 0");
                   }
               });
    list.Value("--screen", "WxH", "screen size in pixels (default 720x1280)",
               [&options](std::string_view text) { ReadScreen(options, text); });
    list.Value("--seed", "N", "seed of the random source",
               [&options](std::string_view text) { options.seed = ReadUnsigned("--seed", text); });
    list.Value("--data-dir", "DIR", "where the player's progress is kept",
               [&options](std::string_view text) {
                   // An empty folder later means that none was given, so without this check an
                   // empty text would quietly select the default folder.
                   if (text.empty()) {
                       throw UsageError("--data-dir needs a folder, not an empty text");
                   }
                   options.dataDir = std::string(text);
               });
    list.Value("--content", "DIR", "the content folder",
               [&options](std::string_view text) { options.contentDir = std::string(text); });
    list.Value("--input", "FILE", "scripted input, one event a line",
               [&options](std::string_view text) { options.inputFile = std::string(text); });
    list.Flag("--autoplay", "", "a bot plays the levels", [&options] { options.autoplay = true; });
    list.Value("--levels", "N", "the bot stops after N won levels (default 3)",
               [&options](std::string_view text) {
                   options.levels = static_cast<int>(ReadInteger("--levels", text, 1, kMaxLevels));
               });
    list.Values(
        "--screenshot", "FILE", "save the frame at --at's game time as PNG (may hold {t})",
        [&options](const std::vector<std::string>& files) { options.screenshotFiles = files; });
    // Times are only collected here; they can be matched with their files only once both lists are
    // complete.
    list.Values("--at", "SECONDS", "the game time of a --screenshot",
                [&options](const std::vector<std::string>& texts) {
                    for (const std::string& text : texts) {
                        options.screenshotTimes.push_back(ReadNumber("--at", text, 0, kMaxSeconds));
                    }
                });
    list.Value(
        "--window", "WxH", "the window's size before it fits the display (default 720x1280)",
        [&options](std::string_view text) { options.windowSize = ReadSize("--window", text); });
    list.Flag("--fullscreen", "", "play on the whole display",
              [&options] { options.fullscreen = true; });
    list.Value("--record", "FILE", "write the session (seed, frames, input) to FILE",
               [&options](std::string_view text) { options.recordFile = std::string(text); });
    list.Value("--replay", "FILE", "play a recorded session back (with --headless)",
               [&options](std::string_view text) { options.replayFile = std::string(text); });
    list.Value("--ads", "PROVIDER",
               "adverts: simulated (default, an advert screen) or dummy (never answers)",
               [&options](std::string_view text) {
                   if (text == "simulated") {
                       options.ads = AdsProvider::Simulated;
                   } else if (text == "dummy") {
                       options.ads = AdsProvider::Dummy;
                   } else {
                       throw UsageError("invalid value for --ads: '" + std::string(text) +
                                        "' (use simulated or dummy)");
                   }
               });
    list.Value("--ad-fill", "RATE", "share of advert loads that succeed, 0 to 1 (default 1)",
               [&options](std::string_view text) {
                   options.adFill = ReadNumber("--ad-fill", text, 0, 1);
               });
    list.Flag("--version", "", "print the program's version",
              [&options] { options.command = Command::Version; });
    list.Flag("--help", "-h", "print this text", [&options] { options.command = Command::Help; });
}

// The commands are subcommands whose options fall through to the program's own.
struct Commands {
    // The parser owns these three subcommands, so the pointers are good only while it lives. The
    // parse fills the two fields below them.
    CLI::App* validate;
    CLI::App* inspect;
    CLI::App* prefs;
    std::string validateDir;
    std::vector<std::string> prefsAction;
};

// The parser keeps references to the fields of `commands`, which must therefore stay in place
// until the parse is done.
void AddCommands(CLI::App& cli, Commands& commands) {
    commands.validate = cli.add_subcommand("validate", "check a content folder");
    commands.validate->add_option("DIR", commands.validateDir);
    commands.inspect = cli.add_subcommand("inspect", "print a scene as JSON");
    commands.prefs = cli.add_subcommand("prefs", "show or delete the saved progress");
    // The action is a list so that surplus words arrive in ApplyCommand, which refuses them.
    commands.prefs->add_option("ACTION", commands.prefsAction);
    for (CLI::App* command : {commands.validate, commands.inspect, commands.prefs}) {
        // Options such as --scene after "inspect" are passed up to the main parser. Dropping the
        // subcommand's own help flag lets --help go the same way.
        command->fallthrough();
        command->set_help_flag();
    }
    // No subcommand is fine, as in a plain game run, but two are not.
    cli.require_subcommand(0, 1);
}

void ApplyCommand(const Commands& commands, Options& options) {
    // Noted before the branches below replace the command: in "validate --help" the command
    // becomes Validate, and the last step turns it back into Help.
    const bool help = options.command == Command::Help || options.command == Command::Version;
    if (commands.validate->parsed()) {
        options.command = Command::Validate;
        // Without DIR, a folder given by --content stays in force.
        if (!commands.validateDir.empty()) {
            options.contentDir = commands.validateDir;
        }
    } else if (commands.inspect->parsed()) {
        options.command = Command::Inspect;
    } else if (commands.prefs->parsed()) {
        const std::string action = commands.prefsAction.empty() ? "" : commands.prefsAction[0];
        if (commands.prefsAction.size() > 1 || (action != "dump" && action != "reset")) {
            throw UsageError(action.empty()
                                 ? "missing value for prefs"
                                 : "unknown prefs action '" + action + "' (use dump or reset)");
        }
        options.command = action == "dump" ? Command::PrefsDump : Command::PrefsReset;
    }
    if (help) {
        options.command = options.command == Command::Version ? Command::Version : Command::Help;
    }
}

// The usage text is built once from the same list that reads the options.
std::string BuildUsage() {
    // Nothing is parsed here, so the handlers never run and this value is only there for them to
    // refer to.
    Options ignored;
    CLI::App cli;
    cli.set_help_flag();
    OptionList list(cli);
    AddRunOptions(list, ignored);
    // The command lines are written out by hand, because the list holds only the options.
    return "usage: groovegrid [--headless] [options]\n"
           "       groovegrid validate [DIR]\n"
           "       groovegrid inspect --scene NAME\n"
           "       groovegrid prefs dump|reset [--data-dir DIR]\n"
           "options:\n" +
           list.Usage();
}

}  // namespace

// A relative XDG_DATA_HOME is to be ignored, as the base directory rules say; without HOME, the
// account's home comes from the password database, never the working folder.
std::filesystem::path DefaultDataDir(std::string (*getenv)(const char*),
                                     std::string (*accountHome)()) {
    // An unset variable gives an empty path, which is not absolute, so it is passed over just like
    // a relative one. "/data" gives "/data/groovegrid".
    std::filesystem::path xdg = getenv("XDG_DATA_HOME");
    if (xdg.is_absolute()) {
        return xdg / "groovegrid";
    }
    // With HOME at "/home/u" the result is "/home/u/.local/share/groovegrid".
    std::filesystem::path home = getenv("HOME");
    if (!home.is_absolute()) {
        home = (accountHome != nullptr ? accountHome : &AccountHome)();
    }
    if (!home.is_absolute()) {
        throw UsageError("no home folder is known for the data folder: give --data-dir DIR");
    }
    return home / ".local/share/groovegrid";
}

// A null `getenv` means the real environment; a caller may pass its own function to supply other
// values.
Options ParseOptions(std::span<const std::string_view> args, std::string (*getenv)(const char*)) {
    if (getenv == nullptr) {
        getenv = &SystemGetenv;
    }
    Options options;
    CLI::App cli("Groove Grid", "groovegrid");
    // Removes CLI11's built-in help so that the --help of the list can take the name and print
    // this program's own text.
    cli.set_help_flag();
    OptionList list(cli);
    AddRunOptions(list, options);
    Commands commands;
    AddCommands(cli, commands);
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        cli.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // Callers then have one kind of exception to handle for a bad command line.
        throw UsageError(e.what());
    }
    // Has to come before the checks below, which look at the final command. That way "inspect
    // --help" is already Help and is not asked for a scene.
    ApplyCommand(commands, options);
    if (options.command == Command::Inspect && options.scene.empty()) {
        throw UsageError("inspect needs --scene NAME");
    }
    if (options.seconds && options.frames) {
        throw UsageError("give --seconds or --frames, not both");
    }
    // Must run before CheckFrameCount, which reads the pairs made here.
    PairScreenshots(options, options.screenshotFiles, options.screenshotTimes);
    CheckFrameCount(options);
    if (!options.replayFile.empty() && options.command == Command::Play) {
        throw UsageError("--replay plays back headless: add --headless");
    }
    if (!options.replayFile.empty() && (options.autoplay || !options.inputFile.empty())) {
        throw UsageError("--replay brings its own input: leave out --autoplay and --input");
    }
    // An empty folder counts as not given, so --content with an empty text also ends at the
    // default.
    if (options.contentDir.empty()) {
        options.contentDir = GG_CONTENT_DIR;
    }
    // The home folder is looked up only when needed, so a run with --data-dir works on an account
    // without one.
    if (options.dataDir.empty()) {
        options.dataDir = DefaultDataDir(getenv);
    }
    return options;
}

// Built at the first call and kept until the program ends, so the reference stays valid.
const std::string& UsageText() {
    static const std::string usage = BuildUsage();
    return usage;
}

// The view covers a string literal and so cannot outlive its text.
std::string_view VersionText() {
    return "groovegrid " GG_VERSION;
}

}  // namespace app
