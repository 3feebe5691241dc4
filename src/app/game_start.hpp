#pragma once

#include <memory>
#include <optional>
#include <ostream>

#include "app/game_content.hpp"
#include "app/options.hpp"
#include "engine/base/math.hpp"

namespace engine {
class World;
}

namespace app {

// Makes a world ready to play: the log on `out`, the player's store from the data folder, the
// checked content. Answers the content, or nothing after printing why to `err` with the exit
// status in `status` (1 for a data folder in use, 2 for bad content or an unknown scene).
std::unique_ptr<GameContent> PrepareGame(engine::World& world, const Options& options,
                                         std::ostream& out, std::ostream& err, int& status);

// The screen point of a world point on the ground, for scripts that name world points.
std::optional<engine::Vec2> GroundToScreen(engine::Vec3 point);

}  // namespace app
