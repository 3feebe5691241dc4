/*
 * Hands one registry to five registration functions in a fixed order, physics first and audio
 * last, so their types all end up together.
 */
#include "engine/content/register_engine.hpp"

#include "engine/animation/register.hpp"
#include "engine/audio/register.hpp"
#include "engine/graphics/register.hpp"
#include "engine/physics/register.hpp"
#include "engine/ui/register.hpp"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    RegisterPhysicsTypes(registry);
    RegisterGraphicsTypes(registry);
    RegisterAnimationTypes(registry);
    RegisterUiTypes(registry);
    RegisterAudioTypes(registry);
}

}  // namespace engine
