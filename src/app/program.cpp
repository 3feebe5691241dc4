#include "app/program.hpp"

#include <exception>
#include <memory>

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

// Without a display, playing means watching the bot play headless, so the command still plays.
int PlayInWindowOrHeadless(const Options& options, std::ostream& out, std::ostream& err) {
    try {
        return RunWindow(options, out, err);
    } catch (const platform::NoGlContext& e) {
        err << "groovegrid: no window (" << e.what() << "): the bot plays headless instead\n";
    }
    Options bot = options;
    bot.autoplay = true;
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

int RunProgram(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    try {
        return Dispatch(ParseOptions(args), out, err);
    } catch (const UsageError& e) {
        err << "groovegrid: " << e.what() << "\n" << UsageText();
        return 2;
    } catch (const std::exception& e) {
        err << "groovegrid: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace app
