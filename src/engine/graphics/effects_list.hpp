#pragma once

#include <vector>

#include "engine/graphics/sprite_vertex.hpp"

namespace engine {

class Camera;
class World;

// Particle bursts as soft dots facing the camera, fading over their life, and line renderers as
// strips facing the camera, as triangles over a round dot texture whose centre is solid (lines
// sample it there). Appends to out.
void BuildEffects(World& world, const Camera& camera, std::vector<SpriteVertex>& out);

}  // namespace engine
