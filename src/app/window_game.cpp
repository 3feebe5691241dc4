#include "app/window_game.hpp"

#include <future>
#include <memory>

#include "app/bot/autoplay_bot.hpp"
#include "app/game/game_session.hpp"
#include "app/game/screen_point.hpp"
#include "app/game/session_file.hpp"
#include "app/game/stream_sink.hpp"
#include "app/game_store.hpp"
#include "engine/audio/audio.hpp"
#include "engine/graphics/interface_art.hpp"
#include "engine/graphics/texture_file.hpp"
#include "engine/world/screen.hpp"
#include "engine/world/world.hpp"
#include "gpu/frame_overlay.hpp"
#include "gpu/program.hpp"
#include "gpu/world_renderer.hpp"
#include "platform/desktop/audio_opener.hpp"
#include "platform/desktop/gl_window.hpp"
#include "platform/desktop/sdl_audio.hpp"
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
std::unique_ptr<platform::WindowScript> ReadScript(GameSession& session) {
    if (session.options().inputFile.empty()) {
        return nullptr;
    }
    return std::make_unique<platform::WindowScript>(
        session.ReadScript().events, [](engine::Vec3 point) { return ScreenPoint(point); });
}

// The window's input as the world's source, while the loop keeps feeding the window's own object.
class ForwardedInput final : public engine::InputSource {
public:
    explicit ForwardedInput(platform::SdlInput& input) : input_(input) {}
    void Poll(double realTime, engine::InputState& state) override { input_.Poll(realTime, state); }

private:
    platform::SdlInput& input_;
};

// The pieces of a window run that draw and feed the world, in the order they are made.
struct WindowPlay {
    engine::Log diagnostics;
    std::unique_ptr<gpu::WorldRenderer> renderer;
    gpu::FrameOverlay overlay;
    std::unique_ptr<platform::WindowScript> script;
    platform::SdlInput input;
};

int Play(GameSession& session, platform::GlWindow& window, engine::InterfaceArt art,
         platform::AudioOpener& audioOpener, std::ostream& err) {
    engine::World& world = session.world();
    const Options& options = session.options();
    WindowPlay play;
    play.diagnostics.AddSink(std::make_shared<StreamSink>(err));
    play.renderer =
        std::make_unique<gpu::WorldRenderer>(options.contentDir, play.diagnostics, std::move(art));
    play.script = ReadScript(session);
    // The window's input drives the game, or the bot does while the window still takes Esc and F3.
    if (options.autoplay) {
        session.UseBot(
            std::make_unique<AutoplayBot>(world, options.levels, kBotLevelSeconds, options.seed));
    } else {
        session.UseLive(std::make_unique<ForwardedInput>(play.input));
    }
    platform::WindowLoop loop(world, window, play.input);
    if (options.autoplay) {
        loop.SetDone([&session] { return session.botDone(); });
    }
    loop.SetScript(play.script.get(), [&err](const std::string& key) {
        err << "groovegrid: the input script's key '" << key << "' is not a key SDL knows\n";
    });
    // The game plays silently until the sound device has opened, and on without one.
    engine::Audio& audio = world.Extension<engine::Audio>();
    loop.SetBeforeFrame([&](double seconds) {
        if (std::unique_ptr<platform::SdlAudio> device = audioOpener.TakeIfOpened()) {
            audio.SetBackend(std::move(device));
        }
        play.overlay.AddFrame(seconds);
        session.BeginFrame(seconds);
    });
    DueShots& shots = session.shots();
    shots.SetWriter(&engine::WritePng);
    world.SetFrameDrawer([&] {
        const auto& screen = world.Extension<engine::Screen>();
        play.renderer->Draw(world, screen.width, screen.height);
        if (loop.overlayVisible()) {
            play.overlay.Draw(*play.renderer, screen.width, screen.height);
        }
        // Saves the frame just drawn for each screenshot whose time it reached.
        const double now = world.time().gameTime();
        if (shots.Due(now)) {
            shots.Save(now, screen.width, screen.height,
                       gpu::ReadPixels(screen.width, screen.height));
        }
    });
    session.Start();
    loop.Run(options.seconds, options.frames);
    audio.SetBackend(nullptr);
    // Closing the window ends a bot's run as the player's choice, never as its failure.
    const int status = session.BotOutcome();
    return session.Finish(status);
}

}  // namespace

int RunWindow(const Options& given, std::ostream& out, std::ostream& err) {
    // The interface's art is read and baked while SDL and GL load, which take about as long, and
    // the sound device opens while the game starts.
    std::future<engine::InterfaceArt> art =
        std::async(std::launch::async, &engine::PrepareInterfaceArt, given.contentDir);
    std::unique_ptr<platform::GlWindow> window = OpenWindow(given);
    // Made after the window and gone before it, as SDL's subsystems start and stop in turn.
    platform::AudioOpener audioOpener;
    Options options = given;
    options.screenWidth = window->width();
    options.screenHeight = window->height();
    engine::World world;
    try {
        GameSession session(world, options, out, err);
        if (const int status = OpenOverGameStore(session, err); status != 0) {
            return status;
        }
        return Play(session, *window, art.get(), audioOpener, err);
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
