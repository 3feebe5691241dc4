#include "app/headless_game.hpp"

#include <algorithm>
#include <memory>

#include "app/autoplay_bot.hpp"
#include "app/game_content.hpp"
#include "app/game_start.hpp"
#include "app/input_script.hpp"
#include "app/offscreen_frames.hpp"
#include "app/session_file.hpp"
#include "engine/world/screen.hpp"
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

// The world's input, recorded when the run is.
void SetInput(engine::World& world, std::unique_ptr<engine::InputSource> source,
              SessionRecorder* recorder) {
    world.input().SetSource(recorder != nullptr ? recorder->Wrap(std::move(source))
                                                : std::move(source));
}

// Installs the scripted input and answers the time of its last event.
double InstallScript(engine::World& world, const Options& options, SessionRecorder* recorder) {
    const engine::Vec2 screen{static_cast<float>(options.screenWidth),
                              static_cast<float>(options.screenHeight)};
    InputScript parsed = LoadInputScript(options.inputFile, screen, world.log());
    auto script = std::make_unique<engine::ScriptedInput>();
    double last = 0;
    for (auto& event : parsed.events) {
        last = std::max(last, event.time);
        script->Add(std::move(event));
    }
    script->SetWorldToScreen(&GroundToScreen);
    SetInput(world, std::move(script), recorder);
    return last;
}

int RunBot(engine::World& world, const Options& options, platform::HeadlessRunner& runner,
           SessionRecorder* recorder) {
    auto owned =
        std::make_unique<AutoplayBot>(world, options.levels, kBotLevelSeconds, options.seed);
    AutoplayBot& bot = *owned;
    SetInput(world, std::move(owned), recorder);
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

// Steps the world through the session's frames with their lengths, screens and input.
void RunReplay(engine::World& world, const Session& session, SessionRecorder* recorder) {
    auto owned = std::make_unique<ReplayInput>();
    ReplayInput& input = *owned;
    SetInput(world, std::move(owned), recorder);
    for (const Session::Frame& frame : session.frames) {
        if (frame.screen) {
            world.Extension<engine::Screen>() = {frame.screen->first, frame.screen->second};
        }
        input.SetFrame(frame.events);
        if (recorder != nullptr) {
            const auto& screen = world.Extension<engine::Screen>();
            recorder->BeginFrame(frame.seconds, screen.width, screen.height);
        }
        world.Step(frame.seconds);
    }
}

int RunGame(engine::World& world, GameContent& content, const Options& options,
            const Session* session, std::ostream& err) {
    std::unique_ptr<SessionRecorder> recorder;
    if (!options.recordFile.empty()) {
        recorder = std::make_unique<SessionRecorder>(options.recordFile, options);
    }
    double scriptEnd = -1;
    if (!options.inputFile.empty()) {
        try {
            scriptEnd = InstallScript(world, options, recorder.get());
        } catch (const InputScriptError& e) {
            err << "groovegrid: " << e.what() << "\n";
            return 2;
        }
    } else if (recorder && !options.autoplay && session == nullptr) {
        SetInput(world, nullptr, recorder.get());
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
    if (recorder) {
        runner.SetBeforeFrame([&world, &recorder](double seconds) {
            const auto& screen = world.Extension<engine::Screen>();
            recorder->BeginFrame(seconds, screen.width, screen.height);
        });
    }
    int status = 0;
    if (session != nullptr) {
        RunReplay(world, *session, recorder.get());
    } else if (options.autoplay) {
        status = RunBot(world, options, runner, recorder.get());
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
    // A recording source refers to the recorder, which goes with this run.
    world.input().SetSource(nullptr);
    if (recorder && !recorder->Finish()) {
        err << "groovegrid: cannot write " << options.recordFile.string() << "\n";
        status = 1;
    }
    return status;
}

}  // namespace

int RunHeadless(const Options& given, std::ostream& out, std::ostream& err) {
    Options options = given;
    std::optional<Session> session;
    if (!given.replayFile.empty()) {
        try {
            session = ReadSessionFile(given.replayFile);
        } catch (const SessionError& e) {
            err << "groovegrid: " << e.what() << "\n";
            return 2;
        }
        options = session->Apply(given);
    }
    engine::World world;
    int status = 0;
    std::unique_ptr<GameContent> content = PrepareGame(world, options, out, err, status);
    if (!content) {
        return status;
    }
    try {
        return RunGame(world, *content, options, session ? &*session : nullptr, err);
    } catch (const SessionError& e) {
        err << "groovegrid: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace app
