#pragma once

namespace engine {

class World;

// Makes the world's frame services (audio, click dispatch, triggers, tweens, animation,
// particles) in their fixed order; whoever makes a world for content calls it right after.
void MakeWorldServices(World& world);

}  // namespace engine
