#pragma once

#include "core/swipe_detector.hpp"
#include "engine/graphics/line_renderer.hpp"
#include "engine/world/object.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::SwipeDetectorSystem {

// Draws the last swipe as a two-point line at zOffset in front of the main camera.
class SwipeDrawer : public engine::Component {
public:
    ENGINE_TYPE_NAME("Templates.SwipeDetectorSystem.SwipeDrawer")

    static void Reflect(engine::TypeBuilder<SwipeDrawer>& type);

    float zOffset = 10;

    void OnCreate() override;
    void OnDestroy() override;

    engine::LineRenderer* lineRenderer() const { return lineRenderer_.Get(); }

private:
    void DrawSwipe(const SwipeData& swipe);

    engine::Ref<engine::LineRenderer> lineRenderer_;
    engine::Ref<SwipeDetector> detector_;
};

}  // namespace Templates::SwipeDetectorSystem
