#include "engine/animation/animation_sampling.hpp"

#include <cmath>

#include "engine/world/transform.hpp"

namespace engine {

float ClipTime(const AnimationClip& clip, float stateTime) {
    if (!(clip.length > 0)) {
        return 0;
    }
    if (!clip.loop) {
        return Clamp(stateTime, 0, clip.length);
    }
    float wrapped = std::fmod(stateTime, clip.length);
    return wrapped < 0 ? wrapped + clip.length : wrapped;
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
        if (time < next.time) {
            const Keyframe& previous = keys[i - 1];
            float span = next.time - previous.time;
            float t = span > 0 ? (time - previous.time) / span : 1.0f;
            return Vec3::Lerp(previous.value, next.value, t);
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
