/*
 * Describes animation data to the reflection builder, from single keys through curves and clips up
 * to the controller with its states and transitions. Each member is paired with a separate string,
 * so renaming a C++ member leaves the content name as it was, while editing the string changes the
 * name that content must use.
 */
#include "engine/animation/animator.hpp"
#include "engine/base/enum_names.hpp"
#include "engine/reflection/reflection.hpp"

// The content form of clips and controllers: each record under its member names.
namespace engine {

namespace {

constexpr EnumNames<AnimatedProperty, 3> kAnimatedProperties({"Position", "Rotation", "Scale"});

}  // namespace

std::string_view EnumName(AnimatedProperty property) {
    return kAnimatedProperties.Name(property);
}

bool ParseEnum(std::string_view name, AnimatedProperty& out) {
    return kAnimatedProperties.Parse(name, out);
}

// The value is a whole Vec3, so one key sets x, y and z together and they share its time.
void Keyframe::Reflect(TypeBuilder<Keyframe>& type) {
    type.Field<&Keyframe::time>("time").Field<&Keyframe::value>("value");
}

void AnimationCurve::Reflect(TypeBuilder<AnimationCurve>& type) {
    type.Field<&AnimationCurve::path>("path")
        .Field<&AnimationCurve::property>("property")
        .Field<&AnimationCurve::keys>("keys");
}

// ClipTime works from length and loop: a looping clip wraps at its length, another holds its end,
// and one whose length is not above zero stays at time 0.
void AnimationClip::Reflect(TypeBuilder<AnimationClip>& type) {
    type.Field<&AnimationClip::name>("name")
        .Field<&AnimationClip::length>("length")
        .Field<&AnimationClip::loop>("loop")
        .Field<&AnimationClip::curves>("curves");
}

void AnimatorState::Reflect(TypeBuilder<AnimatorState>& type) {
    type.Field<&AnimatorState::name>("name")
        .Field<&AnimatorState::clip>("clip")
        .Field<&AnimatorState::speed>("speed");
}

void AnimatorTransition::Reflect(TypeBuilder<AnimatorTransition>& type) {
    type.Field<&AnimatorTransition::from>("from")
        .Field<&AnimatorTransition::to>("to")
        .Field<&AnimatorTransition::parameter>("parameter")
        .Field<&AnimatorTransition::value>("value")
        .Field<&AnimatorTransition::duration>("duration");
}

void AnimatorController::Reflect(TypeBuilder<AnimatorController>& type) {
    type.Field<&AnimatorController::states>("states")
        .Field<&AnimatorController::parameters>("parameters")
        .Field<&AnimatorController::transitions>("transitions");
}

}  // namespace engine
