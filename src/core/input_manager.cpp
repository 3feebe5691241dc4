#include "core/input_manager.hpp"

namespace Templates {

void InputManager::OnStart() {
    inputDelta_ = {};
    inputDeltaNormalized_ = {};
}

void InputManager::HandleInput() {
    const engine::Input& input = world().input();
    inputDelta_ = {};
    inputDeltaNormalized_ = {};
    if (input.GetPointerDown()) {
        lastMousePosition = input.pointerPosition();
    }
    if (!input.GetPointer()) {
        return;
    }
    engine::Vec2 delta = input.pointerPosition() - lastMousePosition;
    if (invertVertical) {
        delta.y = -delta.y;
    }
    inputDelta_ = delta;
    inputDeltaNormalized_ = delta.Normalized();
    lastMousePosition = input.pointerPosition();
}

}  // namespace Templates
