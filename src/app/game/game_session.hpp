#pragma once

#include <memory>
#include <optional>
#include <ostream>

#include "app/game/auto_player.hpp"
#include "app/game/due_shots.hpp"
#include "app/game/game_content.hpp"
#include "app/game/game_options.hpp"
#include "app/game/input_script.hpp"

namespace engine {
class InputSource;
class PrefsStore;
class World;
}  // namespace engine

namespace app {

struct Session;
class SessionRecorder;
class ReplayInput;

// One run of the game, whichever driver steps it: the world's input (the player's, an input
// script, the bot or a replayed session), the recording of what it plays, the screenshots still
// due, the bot's outcome, the store and the order in which the run ends. The virtual clock, the
// window and the browser's frames each step it through a small driver.
class GameSession {
public:
    // Log lines go to `out`, the run's own problems to `err`.
    GameSession(engine::World& world, Options options, std::ostream& out, std::ostream& err);
    ~GameSession();

    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Puts the player's store in the world, loads the content and starts the recording the options
    // ask for. Answers 0, or the exit status after printing why: 2 for bad content or an unknown
    // scene. Throws SessionError when the session to record cannot be made.
    int Open(std::unique_ptr<engine::PrefsStore> store);
    // The same open spread over calls, for a driver that gives each a frame: BeginOpen, then
    // OpenStep until it answers Open's status; each step checks about one content file.
    void BeginOpen(std::unique_ptr<engine::PrefsStore> store);
    std::optional<int> OpenStep();
    // The share of the open done, from 0 to 1, for a loading bar.
    double openedShare() const;

    // The world's input, one of these before Start; each is recorded when the run is.
    void UseLive(std::unique_ptr<engine::InputSource> live);
    // The options' input script as events, for a driver that feeds them on its own.
    InputScript ReadScript();
    // The options' input script as the world's input; answers the time of its last event.
    double UseScript();
    void UseBot(std::unique_ptr<AutoPlayer> bot);
    void UseReplay(const Session& session);

    // Loads the first scene, then the options' scene when one is named.
    void Start();
    // Before each frame steps, with its length: the recording's next frame.
    void BeginFrame(double seconds);
    // Steps the world through the replayed session's frames with their lengths and screens.
    void PlayReplay();

    const Options& options() const { return options_; }
    engine::World& world() { return world_; }
    GameContent& content() { return *content_; }
    DueShots& shots() { return shots_; }
    const AutoPlayer* bot() const { return bot_; }
    // The bot is done, by winning every level or failing one.
    bool botDone() const;

    // The bot's outcome once its run is over, in the log: its failure, or the levels it won. With
    // `length`, the run's own length that ran out, a bot that is not done has failed too; a run
    // the player ended is no failure. Answers 1 for a failed bot, else 0.
    int BotOutcome(std::optional<double> length = std::nullopt);
    // Ends the run in order: no more drawing, the world shut down (the store saved), the input
    // let go, the recording closed. Answers 1 when the recording or a screenshot could not be
    // written, else `status`.
    int Finish(int status);

private:
    int Opened();
    void SetInput(std::unique_ptr<engine::InputSource> source);

    engine::World& world_;
    Options options_;
    std::ostream& err_;
    std::unique_ptr<SessionRecorder> recorder_;
    DueShots shots_;
    std::unique_ptr<GameContent> content_;
    AutoPlayer* bot_ = nullptr;
    ReplayInput* replayInput_ = nullptr;
    const Session* replay_ = nullptr;
    bool inputSet_ = false;
};

}  // namespace app
