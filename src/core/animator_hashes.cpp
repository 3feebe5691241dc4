/*
 * Keeps the hashes in an extension of the current world, so CacheHashes has to run while the world
 * that will read them is current; the getters only look up and never hash.
 */
#include "core/animator_hashes.hpp"

#include "engine/base/name_hash.hpp"
#include "engine/world/world.hpp"

namespace Templates::Constants {

namespace {
AnimatorHashes::Values& Cached() {
    return engine::World::Current().Extension<AnimatorHashes::Values>();
}
}  // namespace

std::int32_t AnimatorHashes::Idle() {
    return Cached().Idle;
}
std::int32_t AnimatorHashes::FinishStarPopup() {
    return Cached().FinishStarPopup;
}

void AnimatorHashes::CacheHashes() {
    Cached().Idle = engine::NameHash("Idle");
    Cached().FinishStarPopup = engine::NameHash("FinishStarPopup");
}

}  // namespace Templates::Constants
