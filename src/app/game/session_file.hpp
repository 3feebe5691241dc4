#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/game/game_options.hpp"
#include "engine/world/input.hpp"

namespace app {

// A session file that cannot be read or written; the message names the file and the line.
class SessionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The first line of a session file after its comments.
inline constexpr std::string_view kSessionHeader = "session 1";

// One change of the input inside a frame, as the game saw it.
struct SessionEvent {
    engine::InputEventKind kind = engine::InputEventKind::Move;
    engine::Vec2 position{};
    std::string key;
};

// A played session: what the run was started with, then every frame's length, the screen's size
// when it changed and the frame's input.
struct Session {
    std::uint64_t seed = 0;
    std::string scene;
    int screenWidth = 720;
    int screenHeight = 1280;
    AdsProvider ads = AdsProvider::Simulated;
    double adFill = 1;
    struct Frame {
        double seconds = 0;
        std::optional<std::pair<int, int>> screen;
        std::vector<SessionEvent> events;
    };
    std::vector<Frame> frames;

    // The options of the run the session came from, on top of the given ones.
    Options Apply(Options options) const;
};

Session ReadSession(std::string_view text, std::string_view fileName);
Session ReadSessionFile(const std::filesystem::path& file);

// Writes a session while it is played, a frame's block at a time, so that a run that crashes
// still leaves the frames before the crash.
class SessionRecorder {
public:
    // Throws SessionError when the file cannot be made.
    SessionRecorder(const std::filesystem::path& file, const Options& options);
    ~SessionRecorder();

    // Starts the next frame's block: its length and the screen's size during it.
    void BeginFrame(double seconds, int screenWidth, int screenHeight);
    // An input source that passes on what the given one gives (nothing for none) and records it.
    std::unique_ptr<engine::InputSource> Wrap(std::unique_ptr<engine::InputSource> inner);
    void Write(const SessionEvent& event);
    // Answers false when a write failed.
    bool Finish();

private:
    std::filesystem::path file_;
    std::ofstream out_;
    int screenWidth_;
    int screenHeight_;
};

// Plays a session's input back: every event of the frame set at once, as it was seen.
class ReplayInput final : public engine::InputSource {
public:
    void SetFrame(const std::vector<SessionEvent>& events) { events_ = &events; }
    void Poll(double realTime, engine::InputState& state) override;

private:
    const std::vector<SessionEvent>* events_ = nullptr;
};

}  // namespace app
