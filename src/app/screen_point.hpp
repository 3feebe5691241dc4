#pragma once

#include <optional>

#include "engine/base/math.hpp"

namespace app {

// The screen point of a world point through the main camera: x and y in pixels, z its distance in
// front of the camera; nothing when the scene has no main camera.
std::optional<engine::Vec3> ThroughMainCamera(engine::Vec3 world);

}  // namespace app
