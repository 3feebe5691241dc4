/*
 * Enters the animation types in a registry: clips and controllers as assets, the keys, curves,
 * states and transitions they are built from as records, and the animator as a component.
 */
#include "engine/animation/register.hpp"

#include "engine/animation/animator.hpp"
#include "engine/reflection/reflection.hpp"

namespace engine {

void RegisterAnimationTypes(TypeRegistry& registry) {
    registry.Record<Keyframe>("Keyframe");
    registry.Record<AnimationCurve>("AnimationCurve");
    registry.Asset<AnimationClip>("AnimationClip");
    registry.Record<AnimatorState>("AnimatorState");
    registry.Record<AnimatorTransition>("AnimatorTransition");
    registry.Asset<AnimatorController>("AnimatorController");
    registry.Component<Animator>();
}

}  // namespace engine
