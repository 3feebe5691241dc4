#include "app/headless_game.hpp"

#include <fstream>
#include <memory>
#include <sstream>

#include "app/autoplay_bot.hpp"
#include "app/game_content.hpp"
#include "app/input_script.hpp"
#include "app/offscreen_frames.hpp"
#include "app/prefs_command.hpp"
#include "app/screen_point.hpp"
#include "app/stream_sink.hpp"
#include "engine/prefs/sqlite_prefs.hpp"
#include "engine/world/world.hpp"
#include "gpu/program.hpp"
#include "platform/desktop/gl_window.hpp"
#include "platform/headless/headless_runner.hpp"
#include "platform/headless/scripted_input.hpp"

namespace app {

namespace {

// Without a length, a scripted run lasts until a little after its last event, other runs 10 s.
constexpr double kDefaultSeconds = 10;
constexpr double kAfterScriptSeconds = 3;
// The bot's run ends at the latest when every level it plays could have timed out.
constexpr double kBotLevelSeconds = 60;

std::optional<engine::Vec2> WorldToScreen(engine::Vec3 point) {
    std::optional<engine::Vec3> screen = ThroughMainCamera(point);
    if (!screen) {
        return std::nullopt;
    }
    return engine::Vec2{screen->x, screen->y};
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw InputScriptError(path.string() + ": cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Installs the scripted input and answers the time of its last event.
double InstallScript(engine::World& world, const Options& options) {
    const std::filesystem::path& file = options.inputFile;
    const engine::Vec2 screen{static_cast<float>(options.screenWidth),
                              static_cast<float>(options.screenHeight)};
    InputScript parsed = ParseInputScript(ReadFile(file), file.string(), screen);
    for (const std::string& warning : parsed.warnings) {
        world.log().Warning(warning);
    }
    auto script = std::make_unique<engine::ScriptedInput>();
    double last = 0;
    for (auto& event : parsed.events) {
        last = std::max(last, event.time);
        script->Add(std::move(event));
    }
    script->SetWorldToScreen(&WorldToScreen);
    world.input().SetSource(std::move(script));
    return last;
}

int RunBot(engine::World& world, const Options& options, platform::HeadlessRunner& runner) {
    auto owned = std::make_unique<AutoplayBot>(world, options.levels, kBotLevelSeconds);
    AutoplayBot& bot = *owned;
    world.input().SetSource(std::move(owned));
    double limit = options.seconds.value_or(kBotLevelSeconds * (options.levels + 1));
    runner.RunUntil([&bot] { return bot.finished() || bot.failure().has_value(); }, limit);
    if (bot.failure()) {
        world.log().Error(*bot.failure());
        return 1;
    }
    world.log().Info(engine::Format("autoplay: {0} levels won", bot.levelsWon()));
    if (!bot.finished()) {
        world.log().Error(engine::Format("autoplay: won {0} of {1} levels in the run's {2} s",
                                         bot.levelsWon(), options.levels, limit));
        return 1;
    }
    return 0;
}

}  // namespace

int RunHeadless(const Options& options, std::ostream& out, std::ostream& err) {
    engine::World world;
    world.log().AddSink(std::make_shared<StreamSink>(out));
    PrepareDataFolder(options.dataDir);
    std::string storeProblem;
    auto store = OpenGameStore(options.dataDir, world.log(), storeProblem);
    if (!store) {
        err << "groovegrid: " << storeProblem << "\n";
        return 1;
    }
    GameContent content(world, options, std::move(store));
    if (!content.ok()) {
        err << "groovegrid: " << content.error() << "\n";
        return 2;
    }
    if (!options.scene.empty() && world.SceneIndex(options.scene) < 0) {
        err << "groovegrid: no scene named '" << options.scene << "' in the build list\n";
        return 2;
    }
    double scriptEnd = -1;
    if (!options.inputFile.empty()) {
        try {
            scriptEnd = InstallScript(world, options);
        } catch (const InputScriptError& e) {
            err << "groovegrid: " << e.what() << "\n";
            return 2;
        }
    }
    std::unique_ptr<OffscreenFrames> frames;
    if (!options.screenshots.empty()) {
        try {
            frames = std::make_unique<OffscreenFrames>(world, options, err);
        } catch (const platform::NoGlContext& e) {
            err << "groovegrid: cannot render offscreen frames: " << e.what() << "\n";
            return 1;
        } catch (const gpu::GpuError& e) {
            err << "groovegrid: cannot render offscreen frames: " << e.what() << "\n";
            return 1;
        }
        frames->Attach();
    }
    content.Start(options.scene);
    platform::HeadlessRunner runner(world, options.dt);
    int status = 0;
    if (options.autoplay) {
        status = RunBot(world, options, runner);
    } else if (options.frames) {
        runner.RunFrames(*options.frames);
    } else {
        double fallback = scriptEnd >= 0 ? scriptEnd + kAfterScriptSeconds : kDefaultSeconds;
        runner.RunSeconds(options.seconds.value_or(fallback));
    }
    if (frames) {
        // A run that ends before its last screenshot goes on until that frame is drawn.
        runner.RunUntil([&frames] { return frames->done(); }, frames->lastTime() + 1);
        if (frames->failure()) {
            err << "groovegrid: cannot write " << *frames->failure() << "\n";
            status = 1;
        }
    }
    world.Shutdown();
    return status;
}

}  // namespace app
