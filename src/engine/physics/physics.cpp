#include "engine/physics/physics.hpp"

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
    world.AddFrameHook(FramePhase::PhysicsStep, [this] { StepTriggers(); });
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) const {
    Ray unit{ray.origin, ray.direction.Normalized()};
    if (unit.direction == Vec3::Zero() || !(maxDistance >= 0)) {
        return false;
    }
    bool found = false;
    world_->ForEachObjectOfType<Collider>([&](Collider& collider) {
        if (!TakesPart(collider) || !InMask(collider, layerMask) ||
            !MayReach(unit, collider, maxDistance)) {
            return;
        }
        std::optional<ShapeHit> shapeHit = Intersect(unit, WorldShapeOf(collider));
        // A strictly nearer hit wins, so of two at the same distance the older collider stays.
        if (!shapeHit || shapeHit->distance > maxDistance ||
            (found && shapeHit->distance >= hit.distance)) {
            return;
        }
        found = true;
        hit.collider = &collider;
        hit.distance = shapeHit->distance;
        hit.point = unit.GetPoint(shapeHit->distance);
        hit.normal = shapeHit->normal;
    });
    return found;
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, int layerMask) const {
    WorldShape query = Ball{center, radius};
    std::vector<Collider*> touching;
    world_->ForEachObjectOfType<Collider>([&](Collider& collider) {
        if (TakesPart(collider) && InMask(collider, layerMask) &&
            Overlaps(query, WorldShapeOf(collider))) {
            touching.push_back(&collider);
        }
    });
    return touching;
}

}  // namespace engine
