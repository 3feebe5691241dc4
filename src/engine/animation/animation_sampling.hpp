#pragma once

#include <cstdint>
#include <span>

#include "engine/animation/animator.hpp"

namespace engine {

// The clip's own time for a state time: wrapped into the length for a looping clip, held at the
// ends otherwise. A clip of no length stays at its start.
float ClipTime(const AnimationClip& clip, float stateTime);
// The same one step further on from the clip time of the step before, without a division: a
// looping clip wraps by one length, and only a step longer than the clip falls back to ClipTime.
float StepClipTime(const AnimationClip& clip, float clipTime, float step, float stateTime);

// Whether each key's time is at least the one before it.
bool KeysInOrder(std::span<const Keyframe> keys);

// The keys' value at a time, linear between keys and held before the first and after the last;
// zero without keys. Of keys out of order, the first one later than the time ends the span.
Vec3 SampleKeys(std::span<const Keyframe> keys, float time);
// The same for keys in order, starting the search at `next`, the key that ended the span of the
// sample before and is kept for the next; a clip played forwards moves it by a key at most.
Vec3 SampleKeysFrom(std::span<const Keyframe> keys, float time, std::uint32_t& next);

// Where a curve's value goes and where a cross-fade starts from: the local property of a target.
Vec3 ReadProperty(const Transform& target, AnimatedProperty property);
void WriteProperty(Transform& target, AnimatedProperty property, Vec3 value);

// Normalised linear blend of two rotations along the shorter way.
Quat BlendRotation(Quat from, Quat to, float weight);

}  // namespace engine
