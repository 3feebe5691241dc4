#pragma once

#include "engine/world/component.hpp"
#include "engine/world/object.hpp"
#include "engine/world/routine.hpp"

class Platform;

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

// Shows by shape, on top of the tint, what a drop on the target would do: a frame around a
// platform of the dragged dancer's type, a shaking cross over one of another type. Players who
// cannot tell the green tint from the red one still read the board.
class TargetMark : public engine::Component {
public:
    ENGINE_TYPE_NAME("TargetMark")

    static constexpr float kShakeSeconds = 0.35f;
    static constexpr float kShakeDegrees = 14.0f;

    // Set in the editor: the two shapes, each drawn around the origin of its object.
    engine::Ref<engine::GameObject> _match;
    engine::Ref<engine::GameObject> _mismatch;
    // How far above the platform's origin the shapes lie.
    float _height = 0.13f;

    static void Reflect(engine::TypeBuilder<TargetMark>& type);
    void OnStart() override;

private:
    void ShowMatch(Platform& platform);
    void ShowMismatch(Platform& platform);
    void Hide();
    void Place(engine::GameObject& shape, Platform& platform);
    engine::Routine Shake();

    engine::RoutineHandle _shake{};
};
