#pragma once

#include "engine/base/math.hpp"
#include "engine/world/component.hpp"

namespace engine {

// A shape for physics queries on its object's physics layer. A trigger collider is a volume that
// reports objects entering it instead of blocking rays. The shape follows the object's transform:
// its centre is in the object's local space and it is scaled by the object's world scale.
class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center{};

    void OnCreate() override;

    // The world-space box around the shape, for broad tests.
    virtual void WorldBounds(Vec3& min, Vec3& max) const = 0;
};

// A box of the given size (local units) about its centre, turned with its object.
class BoxCollider : public Collider {
public:
    ENGINE_TYPE_NAME("BoxCollider")

    Vec3 size = Vec3::One();

    void WorldBounds(Vec3& min, Vec3& max) const override;
};

// A ball of the given radius (local units, scaled by the largest axis of the world scale).
class SphereCollider : public Collider {
public:
    ENGINE_TYPE_NAME("SphereCollider")

    float radius = 0.5f;

    void WorldBounds(Vec3& min, Vec3& max) const override;
};

}  // namespace engine
