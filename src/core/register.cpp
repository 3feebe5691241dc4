/*
 * Connects the core to the engine: one function queues the hash fill on a world, the other adds
 * the component types to the type registry.
 */
#include "core/register.hpp"

#include "core/animator_hashes.hpp"
#include "core/delay_handler.hpp"
#include "core/input_manager.hpp"
#include "core/observer.hpp"
#include "core/sound_on_event.hpp"
#include "core/swipe_detector.hpp"
#include "core/swipe_drawer.hpp"
#include "core/swipe_logger.hpp"
#include "core/update_manager.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/world.hpp"

namespace Templates {

void RegisterCore(engine::World& world) {
    // The hook captures nothing: CacheHashes fills whichever world is current when it runs.
    world.AddAfterFirstSceneLoad([] { Constants::AnimatorHashes::CacheHashes(); });
}

void RegisterCoreTypes(engine::TypeRegistry& registry) {
    // No members are chained here; Observer and InputManager list theirs in their static Reflect.
    registry.Component<Observer>();
    registry.Component<DelayHandler>();
    registry.Component<SoundOnEvent>();
    registry.Component<UpdateManager::UpdateManager>();
    registry.Component<InputManager>();
    registry.Component<SwipeDetectorSystem::SwipeDetector>();
    registry.Component<SwipeDetectorSystem::SwipeLogger>();
    registry.Component<SwipeDetectorSystem::SwipeDrawer>();
}

}  // namespace Templates
