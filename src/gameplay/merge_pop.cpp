/*
 * Answers a merge with a burst colour and a bounce. OnStart subscribes Pop to the hub, and Pop
 * colours the burst, gathers nearby colliders into the reused _found buffer and starts a Bounce
 * routine for those that carry a dancer. Each routine then runs across frames, looking its
 * transform up again after a wait because the dancer may be gone by then.
 */
#include "gameplay/merge_pop.hpp"

#include <cmath>
#include <numbers>

#include "core/observer.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/transform.hpp"
#include "engine/world/world.hpp"
#include "gameplay/dancer.hpp"
#include "gameplay/platform.hpp"

void MergePop::OnStart() {
    Templates::Observer::Instance().OnDancerMerged.Add<&MergePop::Pop>(this);
    _found.reserve(kFoundRoom);
}

void MergePop::Pop(Dancer& merged) {
    ColourBurst(merged);
    // Both dancers of the merge stand on the target by now or are on their way to it.
    auto& physics = world().Extension<engine::Physics>();
    physics.OverlapSphere(merged.transform().position(), kGatherRadius, _found);
    for (engine::Collider* collider : _found) {
        if (Dancer* dancer = collider->gameObject().GetComponent<Dancer>()) {
            StartRoutine(Bounce(engine::Ref<engine::Transform>(&dancer->transform())));
        }
    }
}

void MergePop::ColourBurst(Dancer& merged) {
    const auto type = static_cast<std::size_t>(merged.DanceType());
    // A dance type with no colour in the list leaves the burst as it was.
    if (type >= _typeColors.size()) {
        return;
    }
    world().ForEachObjectOfType<Platform>([&](Platform& platform) {
        if (platform.Dancer() == &merged) {
            if (engine::ParticleSystem* burst = platform._mergeEffect.Get()) {
                burst->startColor = _typeColors[type];
            }
        }
    });
}

// Up past its size and back with a small dip, like a ball landing.
engine::Routine MergePop::Bounce(engine::Ref<engine::Transform> dancer) {
    const engine::Vec3 size = dancer.Get() != nullptr ? dancer->localScale() : engine::Vec3::One();
    for (float t = 0; t < _bounceSeconds; t += world().time().deltaTime()) {
        const float along = t / _bounceSeconds;
        const auto wave = static_cast<float>(std::sin(along * 2 * std::numbers::pi));
        // With a growth of 0.35, a quarter of the way gives 1 + 0.35 * 0.75 * 1.3, about 1.34, and
        // three quarters gives about 0.89: the fading factor makes the dip smaller than the swell.
        const float factor = 1 + _bounceGrowth * wave * (1 - along) * 1.3f;
        if (engine::Transform* transform = dancer.Get()) {
            transform->SetLocalScale(size * factor);
        }
        co_await engine::NextFrame();
    }
    if (engine::Transform* transform = dancer.Get()) {
        // The last step of the loop falls short of the full time, so the starting size is put back
        // exactly.
        transform->SetLocalScale(size);
    }
}

void MergePop::Reflect(engine::TypeBuilder<MergePop>& type) {
    type.Field<&MergePop::_typeColors>("_typeColors")
        .Field<&MergePop::_bounceSeconds>("_bounceSeconds")
        .Field<&MergePop::_bounceGrowth>("_bounceGrowth");
}
