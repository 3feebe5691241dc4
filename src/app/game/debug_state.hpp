#pragma once

#include "engine/reflection/content_json.hpp"

namespace engine {
class World;
}

namespace app {

// What a test driving a live game needs to see of it, as one JSON object: the active scene, the
// saved level, every dancer with its dance type and screen point, and every button a press can
// reach with the centre of its screen rectangle. The browser build serves it to its page.
engine::Json DebugState(engine::World& world);

}  // namespace app
