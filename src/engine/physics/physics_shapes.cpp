/*
 * Turns box and sphere colliders into world-space shapes and runs the exact ray and overlap tests
 * on them. WorldBox and WorldBall fold an object's transform into a plain shape, which the
 * collider keeps until its transform or fields change. Physics picks candidates by their bounding
 * boxes, then passes the kept shapes to Intersect or Overlaps, whose variant forms forward to the
 * test for the types held. The functions share no state, and the ray tests rely on a unit
 * direction.
 */
#include "engine/physics/physics_shapes.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/transform.hpp"

namespace engine {

namespace {

// Below this a direction component or an axis product counts as zero.
constexpr float kEpsilon = 1e-6f;

float Axis(Vec3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

}  // namespace

bool TakesPart(const Collider& collider) {
    return collider.isActiveAndEnabled() && !collider.IsBeingDestroyed() &&
           !collider.gameObject().IsBeingDestroyed();
}

OrientedBox WorldBox(const BoxCollider& box) {
    const Transform& transform = box.transform();
    Quat rotation = transform.rotation();
    OrientedBox result;
    result.center = transform.TransformPoint(box.center());
    result.axes[0] = rotation * Vec3::Right();
    result.axes[1] = rotation * Vec3::Up();
    result.axes[2] = rotation * Vec3::Forward();
    // Abs keeps the half extents non-negative under a mirrored scale: size 2 at scale -3 gives 3.
    // The slab and clamp steps below need -half to be no greater than half.
    result.half = Vec3::Abs(Vec3::Scale(box.size(), transform.lossyScale())) * 0.5f;
    return result;
}

Ball WorldBall(const SphereCollider& sphere) {
    const Transform& transform = sphere.transform();
    Vec3 scale = Vec3::Abs(transform.lossyScale());
    // An unevenly scaled ball stays a ball, sized by its largest axis: radius 0.5 at scale (1, -2,
    // 0.5) becomes 1.
    float largest = std::max({scale.x, scale.y, scale.z});
    return {transform.TransformPoint(sphere.center()), std::fabs(sphere.radius()) * largest};
}

std::optional<ShapeHit> Intersect(const Ray& ray, const OrientedBox& box) {
    // Slab test in the box's own frame; the slab entered last gives the face that was hit.
    Vec3 offset = ray.origin - box.center;
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    Vec3 normal{};
    for (int i = 0; i < 3; ++i) {
        float origin = Vec3::Dot(offset, box.axes[i]);
        float direction = Vec3::Dot(ray.direction, box.axes[i]);
        float half = Axis(box.half, i);
        // A ray parallel to the slab never crosses its faces, so it misses unless it starts
        // between them; this also avoids dividing by nearly zero.
        if (std::fabs(direction) < kEpsilon) {
            if (std::fabs(origin) > half) {
                return std::nullopt;
            }
            continue;
        }
        float near = (-half - origin) / direction;
        float far = (half - origin) / direction;
        if (near > far) {
            std::swap(near, far);
        }
        // For half 1, an origin at -5 and direction +1 give near 4 and far 6, with the normal
        // facing back along the axis. On a tie the earlier axis keeps its normal.
        if (near > enter) {
            enter = near;
            normal = box.axes[i] * (direction > 0 ? -1.0f : 1.0f);
        }
        leave = std::min(leave, far);
        if (enter > leave || leave < 0) {
            return std::nullopt;
        }
    }
    // A negative entry means the ray starts inside, where no face was crossed, so the normal
    // opposes the ray.
    if (enter < 0) {
        return ShapeHit{0, -ray.direction};
    }
    return ShapeHit{enter, normal};
}

std::optional<ShapeHit> Intersect(const Ray& ray, const Ball& ball) {
    Vec3 offset = ray.origin - ball.center;
    float along = Vec3::Dot(offset, ray.direction);
    float excess = Vec3::Dot(offset, offset) - ball.radius * ball.radius;
    if (excess <= 0) {
        return ShapeHit{0, -ray.direction};
    }
    // With a unit direction the hit solves t² + 2·along·t + excess = 0. Starting 5 before the
    // centre of a ball of radius 2, along is -5, excess 21 and the discriminant 4, so the distance
    // is 3.
    float discriminant = along * along - excess;
    if (along > 0 || discriminant < 0) {
        return std::nullopt;
    }
    float distance = -along - std::sqrt(discriminant);
    Vec3 normal = (ray.GetPoint(distance) - ball.center).Normalized();
    return ShapeHit{distance, normal};
}

std::optional<ShapeHit> Intersect(const Ray& ray, const WorldShape& shape) {
    return std::visit([&](const auto& s) { return Intersect(ray, s); }, shape);
}

bool Overlaps(const Ball& a, const Ball& b) {
    Vec3 between = a.center - b.center;
    float reach = a.radius + b.radius;
    return Vec3::Dot(between, between) <= reach * reach;
}

bool Overlaps(const Ball& ball, const OrientedBox& box) {
    // The box's point nearest the ball's centre decides.
    Vec3 offset = ball.center - box.center;
    Vec3 nearest = box.center;
    for (int i = 0; i < 3; ++i) {
        float half = Axis(box.half, i);
        // A centre 3 along an axis of half 1 is clamped to 1; one within the extent leaves no gap
        // on that axis.
        nearest += box.axes[i] * std::clamp(Vec3::Dot(offset, box.axes[i]), -half, half);
    }
    Vec3 gap = ball.center - nearest;
    return Vec3::Dot(gap, gap) <= ball.radius * ball.radius;
}

bool Overlaps(const OrientedBox& a, const OrientedBox& b) {
    // Separating axis test over the 15 candidate axes: 3 faces of each box, 9 edge pairs.
    float rotation[3][3];
    float absRotation[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            rotation[i][j] = Vec3::Dot(a.axes[i], b.axes[j]);
            // Parallel edges have a cross product near zero, so rounding could fake a separation;
            // the epsilon widens the radii to prevent it.
            absRotation[i][j] = std::fabs(rotation[i][j]) + kEpsilon;
        }
    }
    Vec3 offset = b.center - a.center;
    float t[3] = {Vec3::Dot(offset, a.axes[0]), Vec3::Dot(offset, a.axes[1]),
                  Vec3::Dot(offset, a.axes[2])};
    float ha[3] = {a.half.x, a.half.y, a.half.z};
    float hb[3] = {b.half.x, b.half.y, b.half.z};
    for (int i = 0; i < 3; ++i) {
        float rb =
            hb[0] * absRotation[i][0] + hb[1] * absRotation[i][1] + hb[2] * absRotation[i][2];
        if (std::fabs(t[i]) > ha[i] + rb) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        float ra =
            ha[0] * absRotation[0][j] + ha[1] * absRotation[1][j] + ha[2] * absRotation[2][j];
        float projected = t[0] * rotation[0][j] + t[1] * rotation[1][j] + t[2] * rotation[2][j];
        if (std::fabs(projected) > ra + hb[j]) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3;
        int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3;
            int j2 = (j + 2) % 3;
            // The axis is a's edge i crossed with b's edge j, so each box's own edge adds nothing
            // and two terms remain. It is not normalized, since both sides of the comparison scale
            // alike.
            float ra = ha[i1] * absRotation[i2][j] + ha[i2] * absRotation[i1][j];
            float rb = hb[j1] * absRotation[i][j2] + hb[j2] * absRotation[i][j1];
            float projected = t[i2] * rotation[i1][j] - t[i1] * rotation[i2][j];
            if (std::fabs(projected) > ra + rb) {
                return false;
            }
        }
    }
    return true;
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
    struct Visitor {
        bool operator()(const Ball& x, const Ball& y) const { return Overlaps(x, y); }
        bool operator()(const Ball& x, const OrientedBox& y) const { return Overlaps(x, y); }
        // Swapped because the mixed test takes the ball first.
        bool operator()(const OrientedBox& x, const Ball& y) const { return Overlaps(y, x); }
        bool operator()(const OrientedBox& x, const OrientedBox& y) const { return Overlaps(x, y); }
    };
    return std::visit(Visitor{}, a, b);
}

}  // namespace engine
