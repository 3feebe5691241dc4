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
    pointerHeld = true;
    pointerPressed = true;
}

void InputState::Release() {
    if (pointerHeld) {
        pointerReleased = true;
    }
    pointerHeld = false;
}

void InputState::KeyDown(std::string_view key) {
    if (!ContainsKey(keysHeld, key)) {
        keysHeld.emplace_back(key);
        keysPressed.emplace_back(key);
    }
}

void InputState::KeyUp(std::string_view key) {
    std::erase(keysHeld, key);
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
    state_.keysPressed.clear();
    if (source_) {
        source_->Poll(realTime, state_);
    }
}

}  // namespace engine
