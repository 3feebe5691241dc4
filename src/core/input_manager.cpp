/*
 * Measures pointer movement as the difference between this update's position and the last one
 * kept.
 */
#include "core/input_manager.hpp"

#include "engine/reflection/reflection.hpp"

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
        // A press moves the starting point here, so a new drag begins with a zero delta instead of
        // a jump from where the previous drag ended.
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
    // Held at x 100, 130, 135, the pointer gives 0, 30, 5.
    lastMousePosition = input.pointerPosition();
}

void InputManager::Reflect(engine::TypeBuilder<InputManager>& type) {
    type.Field<&InputManager::invertVertical>("invertVertical");
}

}  // namespace Templates
