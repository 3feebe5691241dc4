#include "app/headless_game.hpp"

#include <memory>

#include "app/bot/autoplay_bot.hpp"
#include "app/game/game_session.hpp"
#include "app/game/session_file.hpp"
#include "app/game_store.hpp"
#include "app/offscreen_frames.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/silent_audio.hpp"
#include "engine/world/world.hpp"
#include "gpu/program.hpp"
#include "platform/desktop/gl_window.hpp"
#include "platform/headless/headless_runner.hpp"

namespace app {

namespace {

// Without a length, a scripted run lasts until a little after its last event, other runs 10 s.
constexpr double kDefaultSeconds = 10;
constexpr double kAfterScriptSeconds = 3;

// Chooses the session's input; answers the script's last event time, or -1 without a script.
double ChooseInput(GameSession& session, const Session* replay) {
    const Options& options = session.options();
    double scriptEnd = -1;
    if (!options.inputFile.empty()) {
        scriptEnd = session.UseScript();
    }
    // A replayed session or the bot takes over from any script.
    if (replay != nullptr) {
        session.UseReplay(*replay);
    } else if (options.autoplay) {
        session.UseBot(std::make_unique<AutoplayBot>(session.world(), options.levels,
                                                     kBotLevelSeconds, options.seed));
    } else if (options.inputFile.empty()) {
        session.UseLive(nullptr);
    }
    return scriptEnd;
}

// Steps the session on the virtual clock for as long as its options ask.
int Drive(GameSession& session, platform::HeadlessRunner& runner, bool replay, double scriptEnd) {
    const Options& options = session.options();
    if (replay) {
        session.PlayReplay();
        return 0;
    }
    if (options.autoplay) {
        // The bot's run ends at the latest when every level it plays could have timed out.
        const double limit = options.seconds.value_or(kBotLevelSeconds * (options.levels + 1));
        runner.RunUntil([&session] { return session.botDone(); }, limit);
        return session.BotOutcome(limit);
    }
    if (options.frames) {
        runner.RunFrames(*options.frames);
        return 0;
    }
    const double fallback = scriptEnd >= 0 ? scriptEnd + kAfterScriptSeconds : kDefaultSeconds;
    runner.RunSeconds(options.seconds.value_or(fallback));
    return 0;
}

int RunSession(GameSession& session, const Session* replay, std::ostream& err) {
    engine::World& world = session.world();
    const Options& options = session.options();
    double scriptEnd = -1;
    try {
        scriptEnd = ChooseInput(session, replay);
    } catch (const InputScriptError& e) {
        err << "groovegrid: " << e.what() << "\n";
        return 2;
    }
    std::unique_ptr<OffscreenFrames> frames;
    if (!session.shots().empty()) {
        try {
            frames = std::make_unique<OffscreenFrames>(world, session.shots(), options, err);
        } catch (const platform::NoGlContext& e) {
            err << "groovegrid: cannot render offscreen frames: " << e.what() << "\n";
            return 1;
        } catch (const gpu::GpuError& e) {
            err << "groovegrid: cannot render offscreen frames: " << e.what() << "\n";
            return 1;
        }
        frames->Attach();
    }
    // A headless run plays no sound; what it would have played is kept in the data folder.
    world.Extension<engine::Audio>().SetBackend(
        std::make_unique<engine::SilentAudio>(&world.dataFiles()));
    session.Start();
    platform::HeadlessRunner runner(world, options.dt);
    runner.SetBeforeFrame([&session](double seconds) { session.BeginFrame(seconds); });
    const int status = Drive(session, runner, replay != nullptr, scriptEnd);
    if (frames) {
        // A run that ends before its last screenshot goes on until that frame is drawn.
        DueShots& shots = session.shots();
        runner.RunUntil([&shots] { return shots.done(); }, shots.lastTime() + 1);
    }
    return session.Finish(status);
}

}  // namespace

int RunHeadless(const Options& given, std::ostream& out, std::ostream& err) {
    Options options = given;
    std::optional<Session> replay;
    if (!given.replayFile.empty()) {
        try {
            replay = ReadSessionFile(given.replayFile);
        } catch (const SessionError& e) {
            err << "groovegrid: " << e.what() << "\n";
            return 2;
        }
        options = replay->Apply(given);
    }
    engine::World world;
    try {
        GameSession session(world, options, out, err);
        if (const int status = OpenOverGameStore(session, err); status != 0) {
            return status;
        }
        return RunSession(session, replay ? &*replay : nullptr, err);
    } catch (const SessionError& e) {
        err << "groovegrid: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace app
