#pragma once

#include "engine/world/component.hpp"

namespace engine {

template <class T>
class TypeBuilder;

class GameObject;

// Fades and locks a branch of the user interface: alpha and interactable multiply down the tree,
// so a group inside a faded or locked group is faded or locked too. A group that does not block
// raycasts lets clicks pass through its whole branch. A disabled group has no effect.
class CanvasGroup : public Component {
public:
    ENGINE_TYPE_NAME("CanvasGroup")
    static void Reflect(TypeBuilder<CanvasGroup>& type);

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The product of the alphas (each kept within 0..1) of the groups on the object and above it.
    static float EffectiveAlpha(const GameObject& object);
    // False when a group on the object or above it is not interactable.
    static bool AllowsInteraction(const GameObject& object);
};

}  // namespace engine
