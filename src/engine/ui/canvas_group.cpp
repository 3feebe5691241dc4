/*
 * Combines the canvas groups on an object and its ancestors into one alpha and one yes-or-no for
 * interaction. Both answers come from the same upward walk, which one caller runs to the root and
 * the other cuts short.
 */
#include "engine/ui/canvas_group.hpp"

#include "engine/base/math.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/game_object.hpp"

namespace engine {

namespace {

// Calls visit with every enabled group on the object and its ancestors, nearest first, until it
// answers false.
template <class Visit>
void ForEachGroupAbove(const GameObject& object, Visit visit) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            // The enabled test comes before visit, so a disabled group neither counts nor ends the
            // walk.
            if (group != nullptr && group->enabled() && !visit(*group)) {
                return;
            }
        }
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float product = 1;
    ForEachGroupAbove(object, [&](const CanvasGroup& group) {
        // Clamping first keeps an alpha of 3 from cancelling a parent's fade; two groups at 0.5
        // give 0.25.
        product *= Clamp01(group.alpha);
        return true;
    });
    return product;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroupAbove(object, [&](const CanvasGroup& group) {
        // Plain assignment is enough because the walk stops at the first false; otherwise an
        // interactable ancestor would overwrite it.
        allowed = group.interactable;
        return allowed;
    });
    return allowed;
}

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& type) {
    type.Field<&CanvasGroup::alpha>("alpha")
        .Field<&CanvasGroup::interactable>("interactable")
        .Field<&CanvasGroup::blocksRaycasts>("blocksRaycasts");
}

}  // namespace engine
