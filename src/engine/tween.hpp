#pragma once

#include <cstdint>

#include "engine/math.hpp"

namespace engine {

class World;
class Transform;

enum class Ease { Linear, OutQuad };

struct TweenId {
    std::uint32_t value = 0;
    friend bool operator==(TweenId a, TweenId b) = default;
};

// Move and rotate tweens of transforms over a duration in game time, stepped after the frame's
// updates and routines. Several tweens may run on one transform; a tween whose transform is
// destroyed ends. A world service: world.Extension<Tweens>().
class Tweens {
public:
    explicit Tweens(World& world);

    // Moves the world position to the target.
    TweenId Move(Transform& transform, Vec3 target, float duration, Ease ease = Ease::OutQuad);
    // Moves the local position to the target.
    TweenId MoveLocal(Transform& transform, Vec3 target, float duration, Ease ease = Ease::OutQuad);
    // Turns by the Euler angles (degrees, world axes) relative to the rotation at the start;
    // angles beyond 360 make full turns.
    TweenId RotateBy(Transform& transform, Vec3 degrees, float duration, Ease ease = Ease::OutQuad);

    bool IsActive(TweenId tween) const;
    void Kill(TweenId tween);
    // Ends every tween on the transform where it stands.
    void KillAll(Transform& transform);
    int activeCount() const;
};

}  // namespace engine
