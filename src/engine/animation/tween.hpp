#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/world/frame_phase.hpp"
#include "engine/world/object.hpp"

namespace engine {

class World;
class Transform;

enum class Ease { Linear, OutQuad };

// The eased progress for a progress t in 0..1; OutQuad is 1 - (1 - t)^2.
float EaseValue(Ease ease, float t);

struct TweenId {
    std::uint32_t value = 0;
    friend bool operator==(TweenId a, TweenId b) = default;
};

// Move and rotate tweens of transforms over a duration in game time, stepped after the frame's
// updates and routines. Several tweens may run on one transform; a tween whose transform is
// destroyed ends. A world service: world.Extension<Tweens>().
//
// Each tween writes its whole property every step, from values taken when it began: a move and a
// rotation on one transform both apply, while of two moves the one begun later wins each frame.
// A tween of no duration ends at its first step, at its target.
class Tweens {
public:
    static constexpr WorldService kWorldService = WorldService::Tweens;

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

private:
    enum class Kind : std::uint8_t { Move, MoveLocal, Rotate };
    struct Tween {
        TweenId id;
        Ref<Transform> target;
        Kind kind = Kind::Move;
        Ease ease = Ease::OutQuad;
        bool alive = true;
        float duration = 0;
        double elapsed = 0;
        // Positions from and to, or for a rotation no start and the angles to turn by.
        Vec3 from;
        Vec3 to;
        Quat startRotation;
    };

    static Tween Begin(Transform& transform, Kind kind, float duration, Ease ease);
    TweenId Add(Tween tween);
    bool Runs(const Tween& tween) const;
    void Step();

    World& world_;
    std::vector<Tween> tweens_;
    std::uint32_t lastId_ = 0;
};

}  // namespace engine
