/*
 * Shows each swipe of the scene's detector as a line in the world. The drawer registers with the
 * detector at creation and takes its handler back at destruction; in between, a raise of OnSwipe
 * leads to DrawSwipe, which converts both points through the main camera and hands them to the
 * LineRenderer on its own object.
 */
#include "core/swipe_drawer.hpp"

#include "engine/base/errors.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/game_object.hpp"

namespace Templates::SwipeDetectorSystem {

void SwipeDrawer::OnCreate() {
    lineRenderer_ = gameObject().GetComponent<engine::LineRenderer>();
    // Throws when the loaded scenes have no detector on an active object, so a drawer needs one
    // there by the time it is created.
    SwipeDetector& detector = SwipeDetector::Instance();
    detector.OnSwipe.Add<&SwipeDrawer::DrawSwipe>(this);
    detector_ = &detector;
}

void SwipeDrawer::OnDestroy() {
    // A drawer that goes before the detector must not be called again.
    if (SwipeDetector* detector = detector_.Get()) {
        detector->OnSwipe.Remove<&SwipeDrawer::DrawSwipe>(this);
    }
}

void SwipeDrawer::DrawSwipe(const SwipeData& swipe) {
    // Looked up at each swipe, so a change of the main camera takes effect with the next line.
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        throw engine::NullReferenceError("SwipeDrawer found no main camera");
    }
    engine::LineRenderer* line = lineRenderer_.Get();
    if (line == nullptr) {
        throw engine::NullReferenceError("SwipeDrawer has no LineRenderer on its object");
    }
    // zOffset goes in as the depth, which places both ends equally far in front of the camera.
    engine::Vec3 start =
        camera->ScreenToWorldPoint({swipe.StartPosition.x, swipe.StartPosition.y, zOffset});
    engine::Vec3 end =
        camera->ScreenToWorldPoint({swipe.EndPosition.x, swipe.EndPosition.y, zOffset});
    // The count comes first so that indices 0 and 1 exist when they are set.
    line->SetPositionCount(2);
    line->SetPosition(0, start);
    line->SetPosition(1, end);
}

void SwipeDrawer::Reflect(engine::TypeBuilder<SwipeDrawer>& type) {
    type.Field<&SwipeDrawer::zOffset>("zOffset");
}

}  // namespace Templates::SwipeDetectorSystem
