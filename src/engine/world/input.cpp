/*
 * Turns a source's events into the state of one frame, then works out how much of the touch the
 * game may see. Sample drops the one-frame flags, polls the source and updates the game's view
 * last, so captures act on fresh input. Held flags and held keys carry over between frames.
 */
#include "engine/world/input.hpp"

#include <algorithm>

namespace engine {

namespace {
bool ContainsKey(const std::vector<std::string>& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
}  // namespace

void InputState::Press(Vec2 position) {
    pointerPosition = position;
    pointerPath.Start(position);
    pointerHeld = true;
    pointerPressed = true;
}

// A release without a held press leaves no flag.
void InputState::Release() {
    if (pointerHeld) {
        pointerReleased = true;
    }
    pointerHeld = false;
}

void InputState::Cancel() {
    if (pointerHeld) {
        pointerCancelled = true;
    }
    pointerHeld = false;
}

// A repeated key-down while the key is held is dropped, so it counts as pressed only once.
void InputState::KeyDown(std::string_view key) {
    if (!ContainsKey(keysHeld, key)) {
        keysHeld.emplace_back(key);
        keysPressed.emplace_back(key);
    }
}

void InputState::KeyUp(std::string_view key) {
    // keysPressed stays as it is, so a key tapped within one frame still shows as pressed.
    std::erase(keysHeld, key);
}

bool InputState::Apply(InputEventKind kind, Vec2 position, std::string_view key) {
    switch (kind) {
        case InputEventKind::Press:
            Press(position);
            return true;
        case InputEventKind::Move:
            Move(position);
            return false;
        case InputEventKind::Release:
            Release();
            return true;
        case InputEventKind::Cancel:
            Cancel();
            return true;
        case InputEventKind::KeyDown:
            KeyDown(key);
            return false;
        case InputEventKind::KeyUp:
            KeyUp(key);
            return false;
    }
    return false;
}

bool Input::GetKey(std::string_view key) const {
    return ContainsKey(state_.keysHeld, key);
}

bool Input::GetKeyDown(std::string_view key) const {
    return ContainsKey(state_.keysPressed, key);
}

void Input::Sample(double realTime) {
    state_.pointerPressed = false;
    state_.pointerReleased = false;
    state_.pointerCancelled = false;
    state_.keysPressed.clear();
    state_.pointerPath.Start(state_.pointerPosition);
    if (source_) {
        source_->Poll(realTime, state_);
    }
    UpdateGameView();
}

void Input::EndCapture() {
    if (captures_ > 0) {
        --captures_;
    }
}

void Input::ClaimTouch() {
    if (!state_.pointerHeld) {
        return;
    }
    touchCaptured_ = true;
    // Worked out before the flags are cleared; a touch pressed in this very frame gets no cancel,
    // since the game is to know nothing of it.
    game_.cancelled = game_.held && !game_.pressed;
    game_.held = false;
    game_.pressed = false;
    game_.released = false;
}

void Input::UpdateGameView() {
    // Last frame's value, read before it is overwritten below. When a capture begins during a held
    // touch, this is true and cancelled is set; a frame later it is false, so the cancel shows
    // once.
    const bool gameSawHeld = game_.held;
    if (state_.pointerPressed) {
        touchCaptured_ = false;
    }
    if (captured() && (state_.pointerHeld || state_.pointerReleased)) {
        touchCaptured_ = true;
    }
    const bool hidden = captured() || touchCaptured_;
    game_.held = !hidden && state_.pointerHeld;
    game_.pressed = !hidden && state_.pointerPressed;
    game_.released = !hidden && state_.pointerReleased;
    game_.cancelled = gameSawHeld && (hidden || state_.pointerCancelled);
    // Cleared only after hidden was computed, so the frame of the release stays hidden too.
    if (!state_.pointerHeld) {
        touchCaptured_ = false;
    }
}

}  // namespace engine
