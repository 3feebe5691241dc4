/*
 * Equips a world with its services in one call, giving audio its sound folder as a callback.
 */
#include "engine/content/world_services.hpp"

#include "engine/animation/animator.hpp"
#include "engine/animation/tween.hpp"
#include "engine/audio/audio.hpp"
#include "engine/content/content_folder.hpp"
#include "engine/graphics/particle_system.hpp"
#include "engine/physics/physics.hpp"
#include "engine/ui/ui_events.hpp"
#include "engine/world/stepped_components.hpp"
#include "engine/world/world.hpp"

namespace engine {

void MakeWorldServices(World& world) {
    // The folder is read from ContentFolder whenever the callback runs. The callback holds world
    // by reference, so it must not outlive the world.
    world.MakeService<Audio>().SetSoundFolder(
        [&world] { return world.Extension<ContentFolder>().path / "sounds"; });
    world.MakeService<UiEvents>();
    world.MakeService<Physics>();
    world.MakeService<Tweens>();
    world.MakeService<Animation>();
    world.MakeService<ParticleSimulation>();
}

}  // namespace engine
