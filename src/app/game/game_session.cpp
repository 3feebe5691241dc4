/*
 * Carries one run from opening the content to its exit status, while a driver supplies the clock.
 * Opening comes first, as it may create the recorder that a later chosen input source is wrapped
 * in; then the scenes start, frames step, and Finish takes things down. The world owns the input
 * source, so the bot and replay pointers kept here are borrowed and are cleared when the source
 * goes.
 */
#include "app/game/game_session.hpp"

#include <algorithm>

#include "app/game/screen_point.hpp"
#include "app/game/session_file.hpp"
#include "app/game/stream_sink.hpp"
#include "engine/base/format.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/world/screen.hpp"
#include "engine/world/world.hpp"
#include "platform/headless/scripted_input.hpp"

namespace app {

// shots_ reads the member options_, as the parameter has been moved from by then; this needs
// options_ to stay declared before shots_.
GameSession::GameSession(engine::World& world, Options options, std::ostream& out,
                         std::ostream& err)
    : world_(world), options_(std::move(options)), err_(err), shots_(options_.screenshots) {
    world_.log().AddSink(std::make_shared<StreamSink>(out));
}

GameSession::~GameSession() {
    // A run cut short by an error still lets go of the drawer and the input, which may refer to
    // its driver and the recorder.
    if (inputSet_) {
        world_.SetFrameDrawer(nullptr);
        world_.input().SetSource(nullptr);
    }
}

int GameSession::Open(std::unique_ptr<engine::PrefsStore> store) {
    content_ = std::make_unique<GameContent>(world_, options_, std::move(store));
    return Opened();
}

void GameSession::BeginOpen(std::unique_ptr<engine::PrefsStore> store) {
    content_ = std::make_unique<GameContent>(world_, options_, std::move(store), Opening::InSteps);
}

std::optional<int> GameSession::OpenStep() {
    // CheckNext answers false both at the end and on a failure, and Opened tells the two apart.
    // With two scenes to check, two calls answer nothing and the third, which registers the
    // scenes, gives the status.
    if (content_->CheckNext()) {
        return std::nullopt;
    }
    return Opened();
}

double GameSession::openedShare() const {
    return content_ == nullptr ? 0.0 : content_->checkedShare();
}

// The content is checked: what is left of the open is quick.
int GameSession::Opened() {
    if (!content_->ok()) {
        err_ << "groovegrid: " << content_->error() << "\n";
        return 2;
    }
    // The build list is filled by the last content check, so this lookup has to follow the ok()
    // test.
    if (!options_.scene.empty() && world_.SceneIndex(options_.scene) < 0) {
        err_ << "groovegrid: no scene named '" << options_.scene << "' in the build list\n";
        return 2;
    }
    // Made last, so that a refused scene or bad content starts no recording.
    if (!options_.recordFile.empty()) {
        recorder_ = std::make_unique<SessionRecorder>(options_.recordFile, options_);
    }
    return 0;
}

void GameSession::SetInput(std::unique_ptr<engine::InputSource> source) {
    // The recorder is looked at just once, here: a source set before the open has finished would
    // play unrecorded.
    world_.input().SetSource(recorder_ ? recorder_->Wrap(std::move(source)) : std::move(source));
    inputSet_ = true;
}

void GameSession::UseLive(std::unique_ptr<engine::InputSource> live) {
    SetInput(std::move(live));
}

InputScript GameSession::ReadScript() {
    const engine::Vec2 screen{static_cast<float>(options_.screenWidth),
                              static_cast<float>(options_.screenHeight)};
    return LoadInputScript(options_.inputFile, screen, world_.log());
}

double GameSession::UseScript() {
    InputScript parsed = ReadScript();
    auto script = std::make_unique<engine::ScriptedInput>();
    double last = 0;
    for (auto& event : parsed.events) {
        // The largest time is kept, since the events need not be in time order; an empty script
        // answers 0.
        last = std::max(last, event.time);
        script->Add(std::move(event));
    }
    script->SetWorldToScreen([](engine::Vec3 point) { return ScreenPoint(point); });
    SetInput(std::move(script));
    return last;
}

void GameSession::UseBot(std::unique_ptr<AutoPlayer> bot) {
    // The address is taken before the move hands the bot to the world.
    bot_ = bot.get();
    SetInput(std::move(bot));
}

void GameSession::UseReplay(const Session& session) {
    auto input = std::make_unique<ReplayInput>();
    replayInput_ = input.get();
    // Only the address is kept, so the caller's session must outlive PlayReplay.
    replay_ = &session;
    SetInput(std::move(input));
}

void GameSession::Start() {
    content_->Start(options_.scene);
}

void GameSession::BeginFrame(double seconds) {
    if (recorder_) {
        const auto& screen = world_.Extension<engine::Screen>();
        recorder_->BeginFrame(seconds, screen.width, screen.height);
    }
}

void GameSession::PlayReplay() {
    for (const Session::Frame& frame : replay_->frames) {
        // A frame without a screen keeps the size set before it. The size is set ahead of
        // BeginFrame, which passes it to the recorder, and the events ahead of Step, which plays
        // them.
        if (frame.screen) {
            world_.Extension<engine::Screen>() = {frame.screen->first, frame.screen->second};
        }
        replayInput_->SetFrame(frame.events);
        BeginFrame(frame.seconds);
        world_.Step(frame.seconds);
    }
}

bool GameSession::botDone() const {
    return bot_ != nullptr && (bot_->finished() || bot_->failure().has_value());
}

int GameSession::BotOutcome(std::optional<double> length) {
    // Finish clears the bot, so the outcome has to be asked for before it; afterwards this answers
    // 0 even for a failed bot.
    if (bot_ == nullptr) {
        return 0;
    }
    if (bot_->failure()) {
        world_.log().Error(*bot_->failure());
        return 1;
    }
    world_.log().Info(engine::Format("autoplay: {0} levels won", bot_->levelsWon()));
    // With 3 levels asked for, 2 won and a length of 60 that ran out, this logs an error and
    // answers 1; without a length the same bot gives 0.
    if (length && !bot_->finished()) {
        world_.log().Error(engine::Format("autoplay: won {0} of {1} levels in the run's {2} s",
                                          bot_->levelsWon(), options_.levels, *length));
        return 1;
    }
    return 0;
}

int GameSession::Finish(int status) {
    world_.SetFrameDrawer(nullptr);
    world_.Shutdown();
    // A recording source refers to the recorder, and the live sources to their driver.
    world_.input().SetSource(nullptr);
    // Tells the destructor that the drawer and source are already released.
    inputSet_ = false;
    bot_ = nullptr;
    replayInput_ = nullptr;
    // A failed write replaces the given status, even a 2, with 1.
    if (recorder_ && !recorder_->Finish()) {
        err_ << "groovegrid: cannot write " << options_.recordFile.string() << "\n";
        status = 1;
    }
    if (shots_.failure()) {
        err_ << "groovegrid: cannot write " << *shots_.failure() << "\n";
        status = 1;
    }
    if (options_.leaveCachesAtExit && content_) {
        content_->LeaveLibraryToExit();
    }
    return status;
}

}  // namespace app
