#pragma once

#include <optional>

#include "engine/base/math.hpp"

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

namespace app {

// Where things of a world show on the screen, for the scripts, the bot, the debug state and the
// inspector: every screen point the program computes comes from here.

// A world point through the main camera: x and y in pixels, z its distance in front of the camera;
// nothing when the scene has no main camera.
std::optional<engine::Vec3> ThroughMainCamera(engine::Vec3 world);

// The pixel a world point shows at (a point of the ground named by a script, say).
std::optional<engine::Vec2> ScreenPoint(engine::Vec3 world);

// Where a press must land to reach the object: the centre of a UI object's screen rectangle, the
// middle of a collider's box (a dancer's body), or else the object's position, through the main
// camera when there is one.
std::optional<engine::Vec2> ScreenPoint(const engine::GameObject& object);

// Where a player would tap a button: the point a press must use, while the button shows and
// takes clicks there.
std::optional<engine::Vec2> TapPoint(engine::World& world, engine::Button* button);

}  // namespace app
