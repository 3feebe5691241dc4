#include "engine/physics/collider.hpp"

#include <cmath>

#include "engine/physics/physics.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/transform.hpp"
#include "engine/world/world.hpp"

namespace engine {

namespace {

Vec3 Abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

}  // namespace

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) {
        return;
    }
    isTrigger_ = trigger;
    if (registered_) {
        world().Extension<Physics>().TriggerChanged(trigger);
    }
}

void Collider::OnCreate() {
    // Trigger detection hooks into the physics step when the service is made, so a world with
    // colliders makes it before its first step.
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
    const Vec3 own = extent();
    if (cached_ && changes == cachedChanges_ && center == cachedCenter_ && own == cachedExtent_) {
        return;
    }
    cached_ = true;
    cachedChanges_ = changes;
    cachedCenter_ = center;
    cachedExtent_ = own;
    shape_ = MakeWorldShape();
    if (const auto* box = std::get_if<OrientedBox>(&shape_)) {
        Vec3 reach = Abs(box->axes[0]) * box->half.x + Abs(box->axes[1]) * box->half.y +
                     Abs(box->axes[2]) * box->half.z;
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

WorldShape BoxCollider::MakeWorldShape() const {
    return WorldBox(*this);
}

WorldShape SphereCollider::MakeWorldShape() const {
    return WorldBall(*this);
}

namespace {

// Content sets the trigger flag through its setter, so that the physics service counts triggers.
template <class T>
TypeBuilder<T>& ReflectCollider(TypeBuilder<T>& type) {
    return type.template Property<&Collider::isTrigger, &Collider::SetTrigger>("isTrigger")
        .template Field<&Collider::center>("center");
}

}  // namespace

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& type) {
    ReflectCollider(type).Field<&BoxCollider::size>("size");
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& type) {
    ReflectCollider(type).Field<&SphereCollider::radius>("radius");
}

}  // namespace engine
