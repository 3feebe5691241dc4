#include "engine/physics/collider.hpp"

#include <cmath>

#include "engine/physics/physics.hpp"
#include "engine/physics/physics_shapes.hpp"
#include "engine/world/world.hpp"

namespace engine {

void Collider::OnCreate() {
    // Trigger detection hooks into the physics step when the service is made, so a world with
    // colliders makes it before its first step.
    world().Extension<Physics>();
}

void BoxCollider::WorldBounds(Vec3& min, Vec3& max) const {
    OrientedBox box = WorldBox(*this);
    Vec3 reach{};
    for (int i = 0; i < 3; ++i) {
        float half = i == 0 ? box.half.x : (i == 1 ? box.half.y : box.half.z);
        Vec3 a = box.axes[i];
        reach += Vec3{std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)} * half;
    }
    min = box.center - reach;
    max = box.center + reach;
}

void SphereCollider::WorldBounds(Vec3& min, Vec3& max) const {
    Ball ball = WorldBall(*this);
    Vec3 reach{ball.radius, ball.radius, ball.radius};
    min = ball.center - reach;
    max = ball.center + reach;
}

}  // namespace engine
