#include "app/program.hpp"

#include <stdlib.h>

#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "app/game/content_commands.hpp"
#include "app/game/stream_sink.hpp"
#include "app/headless_game.hpp"
#include "app/options.hpp"
#include "app/prefs_command.hpp"
#include "app/window_game.hpp"
#include "engine/base/log.hpp"
#include "platform/desktop/gl_window.hpp"

namespace app {

namespace {

// A data folder made for one run and removed with everything in it afterwards.
class ThrowAwayFolder {
public:
    ThrowAwayFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "groovegrid-bot-XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a throw-away data folder in " +
                                     std::filesystem::temp_directory_path().string());
        }
        path_ = pattern;
    }
    ~ThrowAwayFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ThrowAwayFolder(const ThrowAwayFolder&) = delete;
    ThrowAwayFolder& operator=(const ThrowAwayFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Without a display, playing means watching the bot play headless, so the command still plays.
// The bot's play is a show, not the player's game: it plays on a data folder of its own, so the
// player's progress, coins and items stay as they were.
int PlayInWindowOrHeadless(const Options& options, std::ostream& out, std::ostream& err) {
    std::string reason;
    try {
        return RunWindow(options, out, err);
    } catch (const platform::NoGlContext& e) {
        reason = e.what();
    }
    ThrowAwayFolder folder;
    err << "groovegrid: no window (" << reason
        << "): the bot plays headless instead, on the throw-away data folder "
        << folder.path().string() << "\n";
    Options bot = options;
    bot.autoplay = true;
    bot.dataDir = folder.path();
    return RunHeadless(bot, out, err);
}

int Dispatch(const Options& options, std::ostream& out, std::ostream& err) {
    // The commands' own output goes to out; their log lines go to err.
    engine::Log log;
    log.AddSink(std::make_shared<StreamSink>(err));
    switch (options.command) {
        case Command::Help:
            out << UsageText();
            return 0;
        case Command::Version:
            out << VersionText() << "\n";
            return 0;
        case Command::PrefsDump:
            return DumpPrefs(options.dataDir, out, err, log);
        case Command::PrefsReset:
            return ResetPrefs(options.dataDir, out, err, log);
        case Command::Validate:
            return ValidateContent(options.contentDir, out);
        case Command::Inspect:
            return InspectScene(options, out, err);
        case Command::Headless:
            return RunHeadless(options, out, err);
        case Command::Play:
            return PlayInWindowOrHeadless(options, out, err);
    }
    return 1;
}

}  // namespace

int RunProgram(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
               CachesAtExit caches) {
    try {
        Options options = ParseOptions(args);
        options.leaveCachesAtExit = caches == CachesAtExit::Leave;
        return Dispatch(options, out, err);
    } catch (const UsageError& e) {
        err << "groovegrid: " << e.what() << "\n" << UsageText();
        return 2;
    } catch (const std::exception& e) {
        err << "groovegrid: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace app
