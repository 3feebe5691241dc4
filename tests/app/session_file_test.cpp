/*
 * Records a run's input to a file, reads it back and checks that the replay makes the same input
 * state in each frame. A scripted source is wrapped by the recorder, which is told of each frame
 * before the source is polled. The state after each poll is kept, then compared with the state a
 * replay source builds from the file's events. The run's options and each frame's length must come
 * back as well.
 */
#include "app/game/session_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>

namespace {

using State = engine::InputState;
using Kind = engine::InputEventKind;

// A source that changes the state as each frame's step of the case says, several changes a frame.
class Steps final : public engine::InputSource {
public:
    explicit Steps(std::vector<std::function<void(State&)>> frames) : frames_(std::move(frames)) {}
    // Ignores the time and plays one entry per call; once the entries run out, the state is left
    // untouched.
    void Poll(double, State& state) override {
        if (next_ < frames_.size()) {
            frames_[next_++](state);
        }
    }

private:
    std::vector<std::function<void(State&)>> frames_;
    std::size_t next_ = 0;
};

// Positions are compared exactly, so the file must keep each float in full. Key lists are sorted
// first, since only which keys are in them matters, not their order.
bool SameState(const State& a, const State& b) {
    auto sorted = [](std::vector<std::string> keys) {
        std::sort(keys.begin(), keys.end());
        return keys;
    };
    return a.pointerHeld == b.pointerHeld && a.pointerPressed == b.pointerPressed &&
           a.pointerReleased == b.pointerReleased && a.pointerCancelled == b.pointerCancelled &&
           a.pointerPosition.x == b.pointerPosition.x &&
           a.pointerPosition.y == b.pointerPosition.y && sorted(a.keysHeld) == sorted(b.keysHeld) &&
           sorted(a.keysPressed) == sorted(b.keysPressed);
}

// What a frame's sampling does before the source: this frame's presses and releases start clear.
void StartFrame(State& state) {
    // Held keys, the held pointer and its position are left alone because they carry over between
    // frames.
    state.pointerPressed = false;
    state.pointerReleased = false;
    state.pointerCancelled = false;
    state.keysPressed.clear();
}

// Each frame's input, recorded and read back, gives the same state as the source made, however
// many changes it packed into one frame.
TEST(SessionFile, RecordedFramesReplayToTheSameInputStateFrameByFrame) {
    // Later entries build on earlier ones: the release in the fourth frame ends the press of the
    // third, and Q is let go two frames after it was pressed again.
    const std::vector<std::function<void(State&)>> frames = {
        [](State& s) {
            s.Move({10.5f, 20.25f});
        },
        [](State& s) {
            // One third has no finite binary or decimal form, so a shortened number in the file
            // would show up as a difference.
            s.Press({1.0f / 3.0f, 700});
            s.Release();
        },
        [](State& s) {
            s.Press({5, 6});
            s.Move({7, 8});
        },
        [](State& s) {
            s.Release();
            s.Press({9, 10});
        },
        [](State& s) {
            s.Move({11, 12});
            s.Release();
        },
        [](State& s) {
            s.KeyDown("Q");
            s.KeyDown("Left Shift");
        },
        [](State& s) {
            s.KeyUp("Q");
            s.KeyDown("Q");
            s.KeyUp("Left Shift");
            s.KeyDown("E");
            s.KeyUp("E");
        },
        [](State&) {},
        [](State& s) { s.KeyUp("Q"); },
        [](State& s) {
            s.Press({13, 14});
        },
        [](State& s) { s.Cancel(); },
    };
    // A random number in the name keeps test runs at the same time from sharing a file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("groovegrid-session-" + std::to_string(std::random_device{}()) + ".txt");
    app::Options options;
    options.seed = 42;
    options.scene = "Level 2";
    options.screenWidth = 600;
    options.screenHeight = 900;
    options.ads = app::AdsProvider::Dummy;
    options.adFill = 0.25;
    std::vector<State> seen;
    {
        // The inner block ends the source and then the recorder before the file is read.
        app::SessionRecorder recorder(file, options);
        auto source = recorder.Wrap(std::make_unique<Steps>(frames));
        State state;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            // Frame lengths grow by a thousandth each time, so a mixed-up order would be noticed.
            // The height changes once, from 900 to 1000 at frame 4.
            recorder.BeginFrame(0.01 + 0.001 * static_cast<double>(i), 600, i < 4 ? 900 : 1000);
            StartFrame(state);
            source->Poll(0, state);
            // Copied, since the next frame changes the same state.
            seen.push_back(state);
        }
        ASSERT_TRUE(recorder.Finish());
    }
    const app::Session session = app::ReadSessionFile(file);
    std::filesystem::remove(file);
    EXPECT_EQ(session.seed, 42u);
    EXPECT_EQ(session.scene, "Level 2");
    EXPECT_EQ(session.screenWidth, 600);
    EXPECT_EQ(session.screenHeight, 900);
    EXPECT_EQ(session.ads, app::AdsProvider::Dummy);
    EXPECT_EQ(session.adFill, 0.25);
    ASSERT_EQ(session.frames.size(), frames.size());
    app::ReplayInput replay;
    State state;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const app::Session::Frame& frame = session.frames[i];
        // Equality without tolerance: the length must survive being written and read unchanged.
        EXPECT_EQ(frame.seconds, 0.01 + 0.001 * static_cast<double>(i)) << "frame " << i;
        // A size is stored only where it changes; frames 0 to 3 match the 600 by 900 of the
        // options, and those after 4 repeat its size.
        EXPECT_EQ(frame.screen.has_value(), i == 4) << "frame " << i;
        // The same order as when recording: set the frame, clear its presses, then poll.
        replay.SetFrame(frame.events);
        StartFrame(state);
        replay.Poll(0, state);
        EXPECT_TRUE(SameState(state, seen[i])) << "frame " << i;
    }
}

}  // namespace
