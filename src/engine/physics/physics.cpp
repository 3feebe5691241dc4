#include "engine/physics/physics.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_shapes.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"

namespace engine {

namespace {

// Below this a direction component counts as parallel to its axis, as in the exact box test.
constexpr float kParallel = 1e-6f;
// The relative widening of the broad box test.
constexpr float kMargin = 1e-4f;

bool InMask(const Collider& collider, int layerMask) {
    int layer = collider.gameObject().layer();
    if (layer < 0 || layer > 31) {
        return false;
    }
    return ((static_cast<std::uint32_t>(layerMask) >> layer) & 1u) != 0;
}

// A ray made ready for many box tests: the reciprocal of each direction component, or zero
// along an axis the ray runs parallel to.
struct BoxProbe {
    Vec3 origin;
    float inverse[3];
    bool parallel[3];
};

BoxProbe ProbeOf(const Ray& ray) {
    BoxProbe probe{ray.origin, {0, 0, 0}, {false, false, false}};
    const float direction[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    for (int i = 0; i < 3; ++i) {
        probe.parallel[i] = std::fabs(direction[i]) < kParallel;
        probe.inverse[i] = probe.parallel[i] ? 0.0f : 1.0f / direction[i];
    }
    return probe;
}

// Whether the ray can reach the box within reach at all. The box is widened by a hair, so that
// the exact test of the shape decides every ray grazing its edge.
bool MayReach(const BoxProbe& probe, const Bounds& box, float reach) {
    const float lows[3] = {box.min.x, box.min.y, box.min.z};
    const float highs[3] = {box.max.x, box.max.y, box.max.z};
    const float origin[3] = {probe.origin.x, probe.origin.y, probe.origin.z};
    float enter = 0;
    float leave = reach;
    for (int i = 0; i < 3; ++i) {
        const float margin = kMargin * (1.0f + std::fabs(lows[i]) + std::fabs(highs[i]));
        const float low = lows[i] - margin;
        const float high = highs[i] + margin;
        if (probe.parallel[i]) {
            if (origin[i] < low || origin[i] > high) {
                return false;
            }
            continue;
        }
        float near = (low - origin[i]) * probe.inverse[i];
        float far = (high - origin[i]) * probe.inverse[i];
        if (near > far) {
            std::swap(near, far);
        }
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave * (1.0f + kMargin) + kMargin) {
            return false;
        }
    }
    return true;
}

Bounds BoundsOf(const Collider& collider) {
    Bounds box;
    collider.WorldBounds(box.min, box.max);
    return box;
}

bool ByCreation(const Collider* a, const Collider* b) {
    return a->creationOrder() < b->creationOrder();
}

}  // namespace

Physics::Physics(World& world) : world_(&world) {
    world.SetServiceStep(WorldService::Triggers, FramePhase::PhysicsStep,
                         [this] { StepTriggers(); });
}

void Physics::Add(Collider& collider) {
    // Colliders are mostly created in order; one created inactive and first enabled later goes
    // back to its place.
    auto at = std::upper_bound(all_.begin(), all_.end(), &collider, ByCreation);
    all_.insert(at, &collider);
    if (collider.isTrigger()) {
        triggers_.insert(
            std::upper_bound(triggers_.begin(), triggers_.end(), &collider, ByCreation), &collider);
    }
    collider.treeLeaf_ = tree_.Insert(BoundsOf(collider), &collider);
    // The trigger step lists colliders near a trigger here; room is made while adding.
    colliders_.reserve(all_.size());
}

void Physics::Remove(Collider& collider) {
    auto at = std::find(all_.begin(), all_.end(), &collider);
    if (at == all_.end()) {
        return;
    }
    all_.erase(at);
    std::erase(triggers_, &collider);
    tree_.Remove(collider.treeLeaf_);
    collider.treeLeaf_ = BoundsTree::kNone;
}

void Physics::TriggerChanged(Collider& collider) {
    std::erase(triggers_, &collider);
    if (collider.isTrigger()) {
        triggers_.insert(
            std::upper_bound(triggers_.begin(), triggers_.end(), &collider, ByCreation), &collider);
    }
}

void Physics::Moved(Collider& collider) const {
    tree_.Move(collider.treeLeaf_, BoundsOf(collider));
}

// Refits the colliders of every transform that moved since the last query.
void Physics::Sync() const {
    for (Transform* transform : world_->TakeMovedTransforms()) {
        for (const auto& component : transform->gameObject().components()) {
            auto* collider = dynamic_cast<Collider*>(component.get());
            if (collider != nullptr && collider->registered_) {
                Moved(*collider);
            }
        }
    }
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) const {
    Ray unit{ray.origin, ray.direction.Normalized()};
    if (unit.direction == Vec3::Zero() || !(maxDistance >= 0)) {
        return false;
    }
    Sync();
    bool found = false;
    // Past the nearest hit so far nothing can win, so the walk stops there.
    float reach = maxDistance;
    const BoxProbe probe = ProbeOf(unit);
    auto test = [&](const Bounds& box) { return MayReach(probe, box, reach); };
    tree_.Query(test, [&](void* item) {
        auto* collider = static_cast<Collider*>(item);
        if (!TakesPart(*collider) || !InMask(*collider, layerMask) ||
            !MayReach(probe, BoundsOf(*collider), reach)) {
            return;
        }
        std::optional<ShapeHit> shapeHit = Intersect(unit, collider->worldShape());
        // A strictly nearer hit wins, and of two at the same distance the older collider.
        if (!shapeHit || shapeHit->distance > maxDistance) {
            return;
        }
        if (found && (shapeHit->distance > hit.distance ||
                      (shapeHit->distance == hit.distance &&
                       collider->creationOrder() > hit.collider->creationOrder()))) {
            return;
        }
        found = true;
        hit.collider = collider;
        hit.distance = shapeHit->distance;
        hit.point = unit.GetPoint(shapeHit->distance);
        hit.normal = shapeHit->normal;
        reach = std::min(hit.distance, maxDistance);
    });
    return found;
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, int layerMask) const {
    std::vector<Collider*> touching;
    OverlapSphere(center, radius, touching, layerMask);
    return touching;
}

std::size_t Physics::OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& results,
                                   int layerMask) const {
    const WorldShape query = Ball{center, radius};
    const float extent = std::fabs(radius);
    const Vec3 reach{extent, extent, extent};
    const Bounds around{center - reach, center + reach};
    results.clear();
    Sync();
    tree_.Query([&](const Bounds& box) { return box.Meets(around); },
                [&](void* item) {
                    auto* collider = static_cast<Collider*>(item);
                    if (TakesPart(*collider) && InMask(*collider, layerMask) &&
                        Overlaps(query, collider->worldShape())) {
                        results.push_back(collider);
                    }
                });
    std::sort(results.begin(), results.end(), ByCreation);
    return results.size();
}

}  // namespace engine
