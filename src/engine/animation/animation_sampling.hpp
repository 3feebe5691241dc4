#pragma once

#include <span>

#include "engine/animation/animator.hpp"

namespace engine {

// The clip's own time for a state time: wrapped into the length for a looping clip, held at the
// ends otherwise. A clip of no length stays at its start.
float ClipTime(const AnimationClip& clip, float stateTime);

// The keys' value at a time, linear between keys (sorted by time) and held before the first and
// after the last; zero without keys.
Vec3 SampleKeys(std::span<const Keyframe> keys, float time);

// Where a curve's value goes and where a cross-fade starts from: the local property of a target.
Vec3 ReadProperty(const Transform& target, AnimatedProperty property);
void WriteProperty(Transform& target, AnimatedProperty property, Vec3 value);

// Normalised linear blend of two rotations along the shorter way.
Quat BlendRotation(Quat from, Quat to, float weight);

}  // namespace engine
