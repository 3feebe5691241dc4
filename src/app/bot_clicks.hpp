#pragma once

#include <optional>

#include "engine/base/math.hpp"

namespace engine {
class Button;
}

namespace app {

// Where a player would tap a button: its centre, while the button shows and takes clicks.
std::optional<engine::Vec2> TapPoint(const engine::Button* button);

}  // namespace app
