#pragma once

#include <memory>

#include "engine/reflection/content_json.hpp"

namespace engine {

class ValueReader;

// A sprite file: {"texture": "sprites/NAME.png", "rect": [x, y, w, h], "pivot": [0.5, 0.5],
// "pixelsPerUnit": 100}; every member is optional.
std::shared_ptr<const void> ParseSpriteFile(const Json& file, ValueReader& reader);

}  // namespace engine
