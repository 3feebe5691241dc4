#include "engine/physics/collider.hpp"

#include <cmath>

#include "engine/physics/physics.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/transform.hpp"
#include "engine/world/world.hpp"

namespace engine {

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) {
        return;
    }
    isTrigger_ = trigger;
    if (registered_) {
        world().Extension<Physics>().TriggerChanged(*this);
    }
}

void Collider::SetCenter(Vec3 center) {
    center_ = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    cached_ = false;
    if (registered_) {
        world().Extension<Physics>().Moved(*this);
    }
}

void Collider::OnCreate() {
    // Trigger detection hooks into the physics step when the service is made, so a world with
    // colliders makes it before its first step. The transform reports its moves from now on, so
    // that the service refits only the colliders that moved.
    transform().ReportMoves();
    world().Extension<Physics>().Add(*this);
    registered_ = true;
}

void Collider::OnDestroy() {
    if (registered_) {
        registered_ = false;
        world().Extension<Physics>().Remove(*this);
    }
}

void Collider::Refresh() const {
    const std::uint32_t changes = transform().worldChanges();
    if (cached_ && changes == cachedChanges_) {
        return;
    }
    cached_ = true;
    cachedChanges_ = changes;
    shape_ = MakeWorldShape();
    if (const auto* box = std::get_if<OrientedBox>(&shape_)) {
        Vec3 reach = Vec3::Abs(box->axes[0]) * box->half.x + Vec3::Abs(box->axes[1]) * box->half.y +
                     Vec3::Abs(box->axes[2]) * box->half.z;
        min_ = box->center - reach;
        max_ = box->center + reach;
    } else {
        const Ball& ball = std::get<Ball>(shape_);
        Vec3 reach{ball.radius, ball.radius, ball.radius};
        min_ = ball.center - reach;
        max_ = ball.center + reach;
    }
}

const WorldShape& Collider::worldShape() const {
    Refresh();
    return shape_;
}

void Collider::WorldBounds(Vec3& min, Vec3& max) const {
    Refresh();
    min = min_;
    max = max_;
}

void BoxCollider::SetSize(Vec3 size) {
    size_ = size;
    ShapeChanged();
}

WorldShape BoxCollider::MakeWorldShape() const {
    return WorldBox(*this);
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

WorldShape SphereCollider::MakeWorldShape() const {
    return WorldBall(*this);
}

namespace {

// Content sets the trigger flag and the shape through their setters, so that the physics service
// counts triggers and follows the shapes.
template <class T>
TypeBuilder<T>& ReflectCollider(TypeBuilder<T>& type) {
    return type.template Property<&Collider::isTrigger, &Collider::SetTrigger>("isTrigger")
        .template Property<&Collider::center, &Collider::SetCenter>("center");
}

}  // namespace

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& type) {
    ReflectCollider(type).Property<&BoxCollider::size, &BoxCollider::SetSize>("size");
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& type) {
    ReflectCollider(type).Property<&SphereCollider::radius, &SphereCollider::SetRadius>("radius");
}

}  // namespace engine
