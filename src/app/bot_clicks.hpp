#pragma once

#include <optional>

#include "engine/base/math.hpp"

namespace engine {
class Button;
class World;
}  // namespace engine

namespace app {

// Where a player would tap a button: the point a press must use, while the button shows and
// takes clicks there.
std::optional<engine::Vec2> TapPoint(engine::World& world, engine::Button* button);

}  // namespace app
