/*
 * Declares a singleton component that samples the pointer in each update and keeps the result for
 * others to poll. Code that runs earlier in the same frame still reads the previous update's
 * movement.
 */
#pragma once

#include "core/singleton.hpp"
#include "engine/base/math.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates {

// Turns the primary pointer into this frame's movement and its direction.
class InputManager : public Singleton<InputManager> {
public:
    ENGINE_TYPE_NAME("Templates.InputManager")

    static void Reflect(engine::TypeBuilder<InputManager>& type);

    bool invertVertical = false;

    engine::Vec2 InputDelta() const { return inputDelta_; }
    engine::Vec2 InputDeltaNormalized() const { return inputDeltaNormalized_; }

    void OnStart() override;
    void OnUpdate() override { HandleInput(); }

private:
    void HandleInput();

    engine::Vec2 inputDelta_{};
    engine::Vec2 inputDeltaNormalized_{};
    // Stale while the pointer is up; the next press overwrites it before it is used.
    engine::Vec2 lastMousePosition{};
};

}  // namespace Templates
