#include "core/register.hpp"

#include "core/animator_hashes.hpp"
#include "engine/world/world.hpp"

namespace Templates {

void RegisterCore(engine::World& world) {
    world.AddAfterFirstSceneLoad([] { Constants::AnimatorHashes::CacheHashes(); });
}

}  // namespace Templates
