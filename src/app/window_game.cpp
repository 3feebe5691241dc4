#include "app/window_game.hpp"

#include <algorithm>
#include <memory>

#include "app/autoplay_bot.hpp"
#include "app/game_start.hpp"
#include "app/input_script.hpp"
#include "app/offscreen_frames.hpp"
#include "app/session_file.hpp"
#include "app/stream_sink.hpp"
#include "engine/base/format.hpp"
#include "engine/world/screen.hpp"
#include "engine/world/world.hpp"
#include "gpu/frame_overlay.hpp"
#include "gpu/program.hpp"
#include "gpu/world_renderer.hpp"
#include "platform/desktop/gl_window.hpp"
#include "platform/desktop/sdl_input.hpp"
#include "platform/desktop/window_loop.hpp"
#include "platform/desktop/window_script.hpp"

namespace app {

namespace {

std::unique_ptr<platform::GlWindow> OpenWindow(const Options& options) {
    platform::WindowSettings settings;
    if (options.windowSize) {
        std::tie(settings.width, settings.height) = *options.windowSize;
    }
    settings.fullscreen = options.fullscreen;
    return platform::GlWindow::Open(settings);
}

// The input script as events for the window, or nothing without one; throws InputScriptError.
std::unique_ptr<platform::WindowScript> ReadScript(engine::World& world, const Options& options) {
    if (options.inputFile.empty()) {
        return nullptr;
    }
    const engine::Vec2 screen{static_cast<float>(options.screenWidth),
                              static_cast<float>(options.screenHeight)};
    InputScript parsed = LoadInputScript(options.inputFile, screen, world.log());
    return std::make_unique<platform::WindowScript>(std::move(parsed.events), &GroundToScreen);
}

// The bot plays a level for at most this long before its run counts as failed.
constexpr double kBotLevelSeconds = 60;

// The window's input as the world's source, while the loop keeps feeding the window's own object.
class ForwardedInput final : public engine::InputSource {
public:
    explicit ForwardedInput(platform::SdlInput& input) : input_(input) {}
    void Poll(double realTime, engine::InputState& state) override { input_.Poll(realTime, state); }

private:
    platform::SdlInput& input_;
};

// A bot's run in the window ends as headless: its failure or its count in the log.
int BotStatus(engine::World& world, const AutoplayBot& bot) {
    if (bot.failure()) {
        world.log().Error(*bot.failure());
        return 1;
    }
    world.log().Info(engine::Format("autoplay: {0} levels won", bot.levelsWon()));
    return 0;
}

// The pieces of a window run that draw and feed the world, in the order they are made.
struct WindowPlay {
    explicit WindowPlay(const Options& options) : shots(options.screenshots) {}

    engine::Log diagnostics;
    std::unique_ptr<gpu::WorldRenderer> renderer;
    gpu::FrameOverlay overlay;
    std::unique_ptr<SessionRecorder> recorder;
    std::unique_ptr<platform::WindowScript> script;
    // Frames of the window saved as PNG at their game times.
    DueShots shots;
};

// Saves the frame just drawn for each screenshot whose time it reached.
void SaveDueShots(DueShots& shots, double gameTime, int width, int height) {
    if (shots.Due(gameTime)) {
        shots.Save(gameTime, width, height, gpu::ReadPixels(width, height));
    }
}

int Play(engine::World& world, GameContent& content, platform::GlWindow& window,
         const Options& options, std::ostream& err) {
    WindowPlay play(options);
    play.diagnostics.AddSink(std::make_shared<StreamSink>(err));
    play.renderer = std::make_unique<gpu::WorldRenderer>(options.contentDir, play.diagnostics);
    if (!options.recordFile.empty()) {
        play.recorder = std::make_unique<SessionRecorder>(options.recordFile, options);
    }
    play.script = ReadScript(world, options);
    // The window's input drives the game, or the bot does while the window still takes Esc and F3.
    platform::SdlInput windowInput;
    std::unique_ptr<engine::InputSource> source;
    AutoplayBot* bot = nullptr;
    if (options.autoplay) {
        auto owned =
            std::make_unique<AutoplayBot>(world, options.levels, kBotLevelSeconds, options.seed);
        bot = owned.get();
        source = std::move(owned);
    } else {
        source = std::make_unique<ForwardedInput>(windowInput);
    }
    world.input().SetSource(play.recorder ? play.recorder->Wrap(std::move(source))
                                          : std::move(source));
    platform::WindowLoop loop(world, window, windowInput);
    if (bot != nullptr) {
        loop.SetDone([bot] { return bot->finished() || bot->failure().has_value(); });
    }
    loop.SetScript(play.script.get(), [&err](const std::string& key) {
        err << "groovegrid: the input script's key '" << key << "' is not a key SDL knows\n";
    });
    loop.SetBeforeFrame([&](double seconds) {
        play.overlay.AddFrame(seconds);
        if (play.recorder) {
            const auto& screen = world.Extension<engine::Screen>();
            play.recorder->BeginFrame(seconds, screen.width, screen.height);
        }
    });
    world.SetFrameDrawer([&] {
        const auto& screen = world.Extension<engine::Screen>();
        play.renderer->Draw(world, screen.width, screen.height);
        if (loop.overlayVisible()) {
            play.overlay.Draw(*play.renderer, screen.width, screen.height);
        }
        SaveDueShots(play.shots, world.time().gameTime(), screen.width, screen.height);
    });
    content.Start(options.scene);
    loop.Run(options.seconds, options.frames);
    const int status = bot != nullptr ? BotStatus(world, *bot) : 0;
    world.SetFrameDrawer(nullptr);
    world.Shutdown();
    // The sources refer to this run's window input and recorder, which go with it.
    world.input().SetSource(nullptr);
    if (play.recorder && !play.recorder->Finish()) {
        err << "groovegrid: cannot write " << options.recordFile.string() << "\n";
        return 1;
    }
    if (play.shots.failure()) {
        err << "groovegrid: cannot write " << *play.shots.failure() << "\n";
        return 1;
    }
    return status;
}

}  // namespace

int RunWindow(const Options& given, std::ostream& out, std::ostream& err) {
    std::unique_ptr<platform::GlWindow> window = OpenWindow(given);
    Options options = given;
    options.screenWidth = window->width();
    options.screenHeight = window->height();
    engine::World world;
    int status = 0;
    std::unique_ptr<GameContent> content = PrepareGame(world, options, out, err, status);
    if (!content) {
        return status;
    }
    try {
        return Play(world, *content, *window, options, err);
    } catch (const InputScriptError& e) {
        err << "groovegrid: " << e.what() << "\n";
        return 2;
    } catch (const SessionError& e) {
        err << "groovegrid: " << e.what() << "\n";
        return 1;
    } catch (const gpu::GpuError& e) {
        err << "groovegrid: cannot draw in the window: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace app
