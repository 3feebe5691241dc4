#pragma once

#include "engine/animation/animator.hpp"
#include "engine/world/component.hpp"
#include "engine/world/game_object.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::UI {

// One star of the finish panel's row: its pop-up animation and its lit picture.
class FinishStar : public engine::Component {
public:
    ENGINE_TYPE_NAME("Templates.UI.FinishStar")

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> starToActivate;

    void SetVisible(bool visible);

    static void Reflect(engine::TypeBuilder<FinishStar>& type);
};

}  // namespace Templates::UI
