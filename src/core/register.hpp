#pragma once

namespace engine {
class World;
}

namespace Templates {

// Hooks the core services into a world: the hash cache that fills after the first scene load.
void RegisterCore(engine::World& world);

}  // namespace Templates
