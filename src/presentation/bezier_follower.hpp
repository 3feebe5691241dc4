#pragma once

#include <cstdint>
#include <vector>

#include "engine/world/component.hpp"
#include "engine/world/routine.hpp"
#include "engine/world/transform.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::UI {

// Moves its object for ever along a closed chain of cubic Bezier segments in the plane z = 0.
// Each route transform holds the segment's four control points as its children, in order; after
// the last route the follower starts again with the first.
class BezierFollower : public engine::Component {
public:
    ENGINE_TYPE_NAME("Templates.UI.BezierFollower")

    float speed = 1;
    std::vector<engine::Ref<engine::Transform>> routes;
    std::int32_t currentRouteIndex = 0;
    float tParam = 0;

    static void Reflect(engine::TypeBuilder<BezierFollower>& type);

    void OnEnable() override;

private:
    engine::Routine Loop();
    engine::Routine MoveOnLoopSegment();
};

}  // namespace Templates::UI
