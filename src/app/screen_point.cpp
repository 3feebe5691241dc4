/*
 * Projects a world point through the main camera, which is looked up afresh on each call.
 */
#include "app/screen_point.hpp"

#include "engine/graphics/camera.hpp"

namespace app {

std::optional<engine::Vec3> ThroughMainCamera(engine::Vec3 world) {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return std::nullopt;
    }
    return camera->WorldToScreenPoint(world);
}

}  // namespace app
