#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.hpp"

namespace engine {

// One change of the pointer or of a key, as a backend reports it. A cancel ends a touch the
// system took away (a call, a notification pull, palm rejection): it lets go without a release.
enum class InputEventKind { Press, Move, Release, KeyDown, KeyUp, Cancel };

// The screen points the pointer passed during one frame, in order: where the frame found it, then
// every move it saw. The room is fixed, so sampling never allocates; a path longer than the room
// keeps its first points and its latest end.
class PointerPath {
public:
    static constexpr std::size_t kCapacity = 64;

    void Start(Vec2 at) {
        points_[0] = at;
        count_ = 1;
    }
    void Add(Vec2 at) { points_[count_ < kCapacity ? count_++ : kCapacity - 1] = at; }
    std::span<const Vec2> points() const { return {points_.data(), count_}; }

private:
    std::array<Vec2, kCapacity> points_{};
    std::size_t count_ = 1;
};

// What the input looks like during one frame; sources change it when the frame samples them.
struct InputState {
    bool pointerHeld = false;
    bool pointerPressed = false;
    bool pointerReleased = false;
    // The touch held until now was taken away by the system this frame.
    bool pointerCancelled = false;
    Vec2 pointerPosition{};
    PointerPath pointerPath;
    std::vector<std::string> keysHeld;
    std::vector<std::string> keysPressed;

    void Press(Vec2 position);
    void Move(Vec2 position) {
        pointerPosition = position;
        pointerPath.Add(position);
    }
    void Release();
    void Cancel();
    void KeyDown(std::string_view key);
    void KeyUp(std::string_view key);

    // Applies one event. Answers true for a press, a release or a cancel: a source then stops for
    // this frame, so that a quick tap still shows as pressed in one frame and released in the next.
    bool Apply(InputEventKind kind, Vec2 position, std::string_view key);
};

// A backend's feed of events: a window, a touch screen or a script.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Poll(double realTime, InputState& state) = 0;
};

// The primary pointer and the keyboard as the current frame sees them, in screen pixels with the
// origin at the bottom left.
//
// A screen laid over the whole game (an advert) can capture the pointer: from the next frame on the
// game sees no touch at all, and a touch it saw held is cancelled rather than released. A touch
// that the capture saw any part of stays hidden from the game until it ends. The user interface,
// drawn above every capture, reads the pointer as the screen reports it.
class Input {
public:
    bool GetPointer() const { return game_.held; }
    bool GetPointerDown() const { return game_.pressed; }
    bool GetPointerUp() const { return game_.released; }
    // True in the frame a capture or the system took a touch the game saw held; that touch is
    // never released.
    bool GetPointerCancelled() const { return game_.cancelled; }
    Vec2 pointerPosition() const { return state_.pointerPosition; }
    // Every point the pointer passed in this frame, ending at pointerPosition(): a quick finger
    // crosses more of the screen in one frame than its last position tells.
    std::span<const Vec2> pointerPath() const { return state_.pointerPath.points(); }
    // The pointer as the screen reports it, captured or not.
    const InputState& screen() const { return state_; }

    // Captures are counted; the game gets the pointer back when the last one ends.
    void BeginCapture() { ++captures_; }
    void EndCapture();
    bool captured() const { return captures_ > 0; }
    // The interface took the touch pressed in this frame: the game never sees it, to its end.
    void ClaimTouch();
    bool GetKey(std::string_view key) const;
    bool GetKeyDown(std::string_view key) const;

    void SetSource(std::unique_ptr<InputSource> source) { source_ = std::move(source); }
    InputSource* source() const { return source_.get(); }

    // Starts a frame: clears this frame's presses and releases, then polls the source.
    void Sample(double realTime);

private:
    struct GameView {
        bool held = false;
        bool pressed = false;
        bool released = false;
        bool cancelled = false;
    };

    void UpdateGameView();

    InputState state_;
    GameView game_;
    int captures_ = 0;
    // The touch under way began or went on during a capture.
    bool touchCaptured_ = false;
    std::unique_ptr<InputSource> source_;
};

}  // namespace engine
