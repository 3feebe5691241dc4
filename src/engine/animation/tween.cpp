/*
 * Moves and turns transforms over time from one list that the world steps after its updates. A
 * starting call copies the present position or rotation into a tween and appends it under a new
 * id; Step then computes each value from that copy, so rounding does not build up in the
 * transform. Steps run in list order, which lets a later tween overwrite an earlier one. Ending a
 * tween only clears its alive flag, and the entry is erased at the end of a step.
 */
#include "engine/animation/tween.hpp"

#include <algorithm>

#include "engine/world/transform.hpp"
#include "engine/world/world.hpp"

namespace engine {

float EaseValue(Ease ease, float t) {
    t = Clamp01(t);
    if (ease == Ease::Linear) {
        return t;
    }
    float rest = 1.0f - t;
    // At t = 0.5 the rest is 0.5 and the result 0.75: fast at first, slowing towards the end.
    return 1.0f - rest * rest;
}

namespace {

// Frame lengths summed in floats fall short of a duration by a rounding error now and then; a
// tween that close to its end is at its end, rather than one frame later.
float Progress(double elapsed, float duration) {
    double progress = elapsed / duration;
    return progress >= 1.0 - 1e-5 ? 1.0f : static_cast<float>(progress);
}

}  // namespace

Tweens::Tweens(World& world) : world_(world) {
    tweens_.reserve(64);
    // The callback holds this object's address, so the service must not move while it is
    // registered.
    world.SetServiceStep(WorldService::Tweens, FramePhase::AfterUpdate, [this] { Step(); });
}

TweenId Tweens::Add(Tween tween) {
    // Zero stands for no tween, so ids skip it when the counter wraps.
    if (++lastId_ == 0) {
        ++lastId_;
    }
    tween.id = TweenId{lastId_};
    tweens_.push_back(tween);
    return tween.id;
}

Tweens::Tween Tweens::Begin(Transform& transform, Kind kind, float duration, Ease ease) {
    Tween tween;
    tween.target = transform;
    tween.kind = kind;
    tween.duration = duration;
    tween.ease = ease;
    return tween;
}

TweenId Tweens::Move(Transform& transform, Vec3 target, float duration, Ease ease) {
    Tween tween = Begin(transform, Kind::Move, duration, ease);
    tween.from = transform.position();
    tween.to = target;
    return Add(tween);
}

TweenId Tweens::MoveLocal(Transform& transform, Vec3 target, float duration, Ease ease) {
    Tween tween = Begin(transform, Kind::MoveLocal, duration, ease);
    tween.from = transform.localPosition();
    tween.to = target;
    return Add(tween);
}

TweenId Tweens::RotateBy(Transform& transform, Vec3 degrees, float duration, Ease ease) {
    Tween tween = Begin(transform, Kind::Rotate, duration, ease);
    // The turn stays as angles because a quaternion cannot hold more than one turn: 720 degrees at
    // an eased 0.5 gives 360, a full turn done.
    tween.to = degrees;
    tween.startRotation = transform.rotation();
    return Add(tween);
}

bool Tweens::Runs(const Tween& tween) const {
    const Transform* target = tween.target.Get();
    // A target already being destroyed counts as gone, even while the Ref still reaches it.
    return tween.alive && target != nullptr && !target->gameObject().IsBeingDestroyed();
}

bool Tweens::IsActive(TweenId tween) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Tween& t) { return t.id == tween && Runs(t); });
}

void Tweens::Kill(TweenId tween) {
    for (Tween& t : tweens_) {
        if (t.id == tween) {
            // IsActive and activeCount ignore the tween from here on, though its entry stays until
            // the next step.
            t.alive = false;
        }
    }
}

void Tweens::KillAll(Transform& transform) {
    for (Tween& t : tweens_) {
        if (t.target == &transform) {
            t.alive = false;
        }
    }
}

int Tweens::activeCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return Runs(t); }));
}

void Tweens::Step() {
    float seconds = world_.time().deltaTime();
    for (Tween& tween : tweens_) {
        if (!Runs(tween)) {
            tween.alive = false;
            continue;
        }
        Transform& target = *tween.target;
        tween.elapsed += seconds;
        // No duration means finished, which also avoids dividing by zero.
        float progress = tween.duration > 0 ? Progress(tween.elapsed, tween.duration) : 1.0f;
        float eased = EaseValue(tween.ease, progress);
        switch (tween.kind) {
            case Kind::Move:
                target.SetPosition(Vec3::Lerp(tween.from, tween.to, eased));
                break;
            case Kind::MoveLocal:
                target.SetLocalPosition(Vec3::Lerp(tween.from, tween.to, eased));
                break;
            case Kind::Rotate:
                // Turning by the angles about world axes: the turn goes before the start rotation.
                target.SetRotation(Quat::Euler(tween.to * eased) * tween.startRotation);
                break;
        }
        // Checked after the write, so the last step still applies the end value.
        if (progress >= 1) {
            tween.alive = false;
        }
    }
    std::erase_if(tweens_, [](const Tween& tween) { return !tween.alive; });
}

}  // namespace engine
