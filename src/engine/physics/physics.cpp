#include "engine/physics/physics.hpp"

#include <algorithm>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_shapes.hpp"
#include "engine/world/world.hpp"

namespace engine {

namespace {

bool InMask(const Collider& collider, int layerMask) {
    int layer = collider.gameObject().layer();
    if (layer < 0 || layer > 31) {
        return false;
    }
    return ((static_cast<std::uint32_t>(layerMask) >> layer) & 1u) != 0;
}

// Whether the ray can reach the box around the shape within maxDistance at all.
bool MayReach(const Ray& ray, const Collider& collider, float maxDistance) {
    Vec3 min;
    Vec3 max;
    collider.WorldBounds(min, max);
    OrientedBox bounds;
    bounds.center = (min + max) * 0.5f;
    bounds.half = (max - min) * 0.5f;
    std::optional<ShapeHit> hit = Intersect(ray, bounds);
    return hit && hit->distance <= maxDistance;
}

}  // namespace

Physics::Physics(World& world) : world_(&world) {
    world.SetServiceStep(WorldService::Triggers, FramePhase::PhysicsStep,
                         [this] { StepTriggers(); });
}

void Physics::Add(Collider& collider) {
    // Colliders are mostly created in order; one created inactive and first enabled later goes
    // back to its place.
    auto at = std::upper_bound(
        all_.begin(), all_.end(), collider.creationOrder(),
        [](std::uint64_t order, const Collider* other) { return order < other->creationOrder(); });
    all_.insert(at, &collider);
    if (collider.isTrigger()) {
        ++triggers_;
    }
}

void Physics::Remove(Collider& collider) {
    auto at = std::find(all_.begin(), all_.end(), &collider);
    if (at == all_.end()) {
        return;
    }
    all_.erase(at);
    if (collider.isTrigger()) {
        --triggers_;
    }
}

void Physics::TriggerChanged(bool nowTrigger) {
    if (nowTrigger) {
        ++triggers_;
    } else {
        --triggers_;
    }
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) const {
    Ray unit{ray.origin, ray.direction.Normalized()};
    if (unit.direction == Vec3::Zero() || !(maxDistance >= 0)) {
        return false;
    }
    bool found = false;
    for (Collider* collider : all_) {
        if (!TakesPart(*collider) || !InMask(*collider, layerMask) ||
            !MayReach(unit, *collider, maxDistance)) {
            continue;
        }
        std::optional<ShapeHit> shapeHit = Intersect(unit, collider->worldShape());
        // A strictly nearer hit wins, so of two at the same distance the older collider stays.
        if (!shapeHit || shapeHit->distance > maxDistance ||
            (found && shapeHit->distance >= hit.distance)) {
            continue;
        }
        found = true;
        hit.collider = collider;
        hit.distance = shapeHit->distance;
        hit.point = unit.GetPoint(shapeHit->distance);
        hit.normal = shapeHit->normal;
    }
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
    results.clear();
    for (Collider* collider : all_) {
        if (TakesPart(*collider) && InMask(*collider, layerMask) &&
            Overlaps(query, collider->worldShape())) {
            results.push_back(collider);
        }
    }
    return results.size();
}

}  // namespace engine
