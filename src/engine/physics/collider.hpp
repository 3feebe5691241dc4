#pragma once

#include "engine/base/math.hpp"
#include "engine/physics/physics_shapes.hpp"
#include "engine/world/component.hpp"

namespace engine {

template <class T>
class TypeBuilder;

// A shape for physics queries on its object's physics layer. A trigger collider is a volume that
// reports objects entering it instead of blocking rays. The shape follows the object's transform:
// its centre is in the object's local space and it is scaled by the object's world scale.
//
// A collider joins the physics service's list when it is created and leaves it when destroyed.
// Its world shape and the box around it are kept, and made again only when its transform has
// moved or its own shape fields have changed; the shape fields are set through setters, so that
// the service's tree of boxes follows them.
class Collider : public Component {
public:
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 center);

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);

    void OnCreate() override;
    void OnDestroy() override;

    // The shape in world space, and the world-space box around it, for broad tests.
    const WorldShape& worldShape() const;
    void WorldBounds(Vec3& min, Vec3& max) const;

protected:
    virtual WorldShape MakeWorldShape() const = 0;
    // A shape field changed: the kept shape is made again, and the service told.
    void ShapeChanged();

private:
    friend class Physics;

    void Refresh() const;

    Vec3 center_{};
    bool isTrigger_ = false;
    bool registered_ = false;
    int treeLeaf_ = -1;  // the physics service's leaf for this collider while registered
    mutable bool cached_ = false;
    mutable std::uint32_t cachedChanges_ = 0;
    mutable WorldShape shape_;
    mutable Vec3 min_{};
    mutable Vec3 max_{};
};

// A box of the given size (local units) about its centre, turned with its object.
class BoxCollider : public Collider {
public:
    ENGINE_TYPE_NAME("BoxCollider")
    static void Reflect(TypeBuilder<BoxCollider>& type);

    Vec3 size() const { return size_; }
    void SetSize(Vec3 size);

protected:
    WorldShape MakeWorldShape() const override;

private:
    Vec3 size_ = Vec3::One();
};

// A ball of the given radius (local units, scaled by the largest axis of the world scale).
class SphereCollider : public Collider {
public:
    ENGINE_TYPE_NAME("SphereCollider")
    static void Reflect(TypeBuilder<SphereCollider>& type);

    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    WorldShape MakeWorldShape() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
