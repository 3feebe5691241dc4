#include "app/program.hpp"

#include <exception>
#include <memory>

#include "app/content_commands.hpp"
#include "app/demo_world.hpp"
#include "app/options.hpp"
#include "app/prefs_command.hpp"
#include "engine/log.hpp"

namespace app {

namespace {

// Log entries of the tools go to standard output, one per line.
class StreamSink final : public engine::LogSink {
public:
    explicit StreamSink(std::ostream& out) : out_(out) {}
    void Write(engine::LogLevel level, std::string_view text) override {
        out_ << '[' << engine::EnumName(level) << "] " << text << '\n';
    }

private:
    std::ostream& out_;
};

int Dispatch(const Options& options, std::ostream& out, std::ostream& err) {
    engine::Log log;
    log.AddSink(std::make_shared<StreamSink>(out));
    switch (options.command) {
        case Command::Help:
            out << UsageText();
            return 0;
        case Command::Validate:
            return ValidateContent(options.contentDir, out);
        case Command::Inspect:
            return InspectScene(options, out, err);
        case Command::PrefsDump:
            return DumpPrefs(options.dataDir, out, log);
        case Command::PrefsReset:
            return ResetPrefs(options.dataDir, out, log);
        default:
            return RunDemo(0, nullptr);
    }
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
