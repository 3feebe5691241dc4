#include "presentation/bezier_follower.hpp"

#include <array>

#include "engine/base/errors.hpp"
#include "engine/base/format.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"

namespace Templates::UI {

namespace {

// The four control points of a route, x and y of their world positions. A missing route or
// point is an out-of-range error, which ends the follower's routine where the object stands.
std::array<engine::Vec2, 4> ControlPoints(const std::vector<engine::Ref<engine::Transform>>& routes,
                                          std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= routes.size()) {
        throw engine::OutOfRangeError(
            engine::Format("route {0} of {1} routes", index, routes.size()));
    }
    engine::Transform* route = routes[static_cast<std::size_t>(index)].Get();
    if (route == nullptr || route->children().size() < 4) {
        throw engine::OutOfRangeError(
            engine::Format("route {0} needs four control points as children", index));
    }
    std::array<engine::Vec2, 4> points;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const engine::Vec3 p = route->children()[i]->position();
        points[i] = {p.x, p.y};
    }
    return points;
}

engine::Vec2 Bezier(const std::array<engine::Vec2, 4>& p, float t) {
    const float u = 1 - t;
    const float a = u * u * u;
    const float b = 3 * u * u * t;
    const float c = 3 * u * t * t;
    const float d = t * t * t;
    return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x,
            a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
}

}  // namespace

void BezierFollower::OnEnable() {
    StartRoutine(Loop());
}

engine::Routine BezierFollower::Loop() {
    co_await engine::EndOfFrame();
    for (;;) {
        // Read here, so that a bad route ends this routine rather than only its segment.
        ControlPoints(routes, currentRouteIndex);
        co_await engine::WaitForRoutine(StartRoutine(MoveOnLoopSegment()));
        ++currentRouteIndex;
        if (currentRouteIndex >= static_cast<std::int32_t>(routes.size())) {
            currentRouteIndex = 0;
        }
    }
}

// The control points are read once per segment; t is not clamped, so the last position may lie
// slightly beyond the end of the segment.
engine::Routine BezierFollower::MoveOnLoopSegment() {
    const std::array<engine::Vec2, 4> points = ControlPoints(routes, currentRouteIndex);
    tParam = 0;
    while (tParam < 1) {
        tParam += world().time().deltaTime() * speed;
        const engine::Vec2 at = Bezier(points, tParam);
        transform().SetPosition({at.x, at.y, 0});
        co_await engine::NextFrame();
    }
}

void BezierFollower::Reflect(engine::TypeBuilder<BezierFollower>& type) {
    type.Field<&BezierFollower::speed>("speed")
        .Field<&BezierFollower::routes>("routes")
        .Field<&BezierFollower::currentRouteIndex>("currentRouteIndex")
        .Field<&BezierFollower::tParam>("tParam");
}

}  // namespace Templates::UI
