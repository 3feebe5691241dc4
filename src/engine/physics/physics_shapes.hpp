#pragma once

#include <optional>
#include <variant>

#include "engine/base/math.hpp"
#include "engine/physics/physics.hpp"

namespace engine {

class BoxCollider;
class SphereCollider;

// A box in world space: its centre, its three unit axes and its half extents along them.
struct OrientedBox {
    Vec3 center{};
    Vec3 axes[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
    Vec3 half{};
};

struct Ball {
    Vec3 center{};
    float radius = 0;
};

using WorldShape = std::variant<OrientedBox, Ball>;

// Whether a collider on an active object takes part in queries: enabled and not being destroyed.
bool TakesPart(const Collider& collider);

OrientedBox WorldBox(const BoxCollider& box);
Ball WorldBall(const SphereCollider& sphere);

// Where a ray with a unit direction first meets the shape; distance 0 when it starts inside.
struct ShapeHit {
    float distance = 0;
    Vec3 normal{};
};
std::optional<ShapeHit> Intersect(const Ray& ray, const OrientedBox& box);
std::optional<ShapeHit> Intersect(const Ray& ray, const Ball& ball);
std::optional<ShapeHit> Intersect(const Ray& ray, const WorldShape& shape);

// Whether two shapes share a point; touching counts.
bool Overlaps(const Ball& a, const Ball& b);
bool Overlaps(const Ball& ball, const OrientedBox& box);
bool Overlaps(const OrientedBox& a, const OrientedBox& b);
bool Overlaps(const WorldShape& a, const WorldShape& b);

}  // namespace engine
