/*
 * Turns a playing time into a property value. ClipTime or StepClipTime maps state time into the
 * clip, SampleKeys or SampleKeysFrom interpolates the keys at that time, and WriteProperty puts a
 * value on a transform. SampleKeysFrom resumes from an index kept by the caller and relies on the
 * order that KeysInOrder tests; SampleKeys searches from the front each time.
 */
#include "engine/animation/animation_sampling.hpp"

#include <cmath>

#include "engine/world/transform.hpp"

namespace engine {

float ClipTime(const AnimationClip& clip, float stateTime) {
    // Written as a negation so that a NaN length is caught as well as zero and negative ones.
    if (!(clip.length > 0)) {
        return 0;
    }
    if (!clip.loop) {
        return Clamp(stateTime, 0, clip.length);
    }
    float wrapped = std::fmod(stateTime, clip.length);
    // fmod keeps the sign of the time: with length 2, a time of 5 gives 1, and -0.5 becomes 1.5.
    return wrapped < 0 ? wrapped + clip.length : wrapped;
}

// Advances a looping clip by one addition and at most one wrap instead of an fmod: with length 2,
// 1.75 plus 0.5 gives 2.25, then 0.25. A clip that does not loop ignores clipTime and step.
float StepClipTime(const AnimationClip& clip, float clipTime, float step, float stateTime) {
    if (!(clip.length > 0)) {
        return 0;
    }
    if (!clip.loop) {
        return Clamp(stateTime, 0, clip.length);
    }
    float next = clipTime + step;
    if (next >= clip.length) {
        next -= clip.length;
    } else if (next < 0) {
        next += clip.length;
    }
    // A step longer than the clip can still be outside after one wrap; the time is then worked out
    // afresh from stateTime.
    return next >= 0 && next < clip.length ? next : ClipTime(clip, stateTime);
}

bool KeysInOrder(std::span<const Keyframe> keys) {
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Equal times count as ordered; a NaN time fails the test.
        if (!(keys[i].time >= keys[i - 1].time)) {
            return false;
        }
    }
    return true;
}

namespace {

Vec3 Between(const Keyframe& previous, const Keyframe& next, float time) {
    float span = next.time - previous.time;
    // Keys that share a time have no span to divide by, so the later key's value is taken.
    float t = span > 0 ? (time - previous.time) / span : 1.0f;
    return Vec3::Lerp(previous.value, next.value, t);
}

}  // namespace

Vec3 SampleKeysFrom(std::span<const Keyframe> keys, float time, std::uint32_t& next) {
    if (keys.empty()) {
        return {};
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    // The span ends at the first key later than the time; with keys in order that is the key i
    // with keys[i - 1].time <= time < keys[i].time, found from where the last sample ended.
    std::size_t i = next;
    // The kept index is dropped when it is out of range or time has moved back before its span, as
    // after a loop. An index equal to the key count is valid and means past the last key.
    if (i < 1 || i > keys.size() || (i > 1 && time < keys[i - 1].time)) {
        i = 1;
    }
    // For keys at 0, 1 and 2, time 1.5 and a kept index of 1, this stops at 2, and the result lies
    // halfway between the last two keys.
    while (i < keys.size() && !(time < keys[i].time)) {
        ++i;
    }
    next = static_cast<std::uint32_t>(i);
    return i < keys.size() ? Between(keys[i - 1], keys[i], time) : keys.back().value;
}

Vec3 SampleKeys(std::span<const Keyframe> keys, float time) {
    if (keys.empty()) {
        return {};
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& next = keys[i];
        // Strictly later, so where two keys share a time, sampling exactly there gives the second
        // one's value.
        if (time < next.time) {
            return Between(keys[i - 1], next, time);
        }
    }
    return keys.back().value;
}

Vec3 ReadProperty(const Transform& target, AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::Position:
            return target.localPosition();
        case AnimatedProperty::Rotation:
            return target.localEulerAngles();
        case AnimatedProperty::Scale:
            return target.localScale();
    }
    return {};
}

void WriteProperty(Transform& target, AnimatedProperty property, Vec3 value) {
    switch (property) {
        case AnimatedProperty::Position:
            target.SetLocalPosition(value);
            break;
        case AnimatedProperty::Rotation:
            target.SetLocalEulerAngles(value);
            break;
        case AnimatedProperty::Scale:
            target.SetLocalScale(value);
            break;
    }
}

// Adds the weighted quaternions and scales the sum back to unit length. Weight 0 keeps from and 1
// gives the rotation of to.
Quat BlendRotation(Quat from, Quat to, float weight) {
    float dot = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
    // q and -q are the same rotation; blending towards the nearer one takes the shorter way.
    float sign = dot < 0 ? -1.0f : 1.0f;
    float keep = 1.0f - weight, take = weight * sign;
    return Quat{from.x * keep + to.x * take, from.y * keep + to.y * take,
                from.z * keep + to.z * take, from.w * keep + to.w * take}
        .Normalized();
}

}  // namespace engine
