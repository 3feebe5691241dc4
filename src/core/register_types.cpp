/*
 * Registers the core component types and chains onto them the members exposed by name: the two
 * gates of the hub as methods, the settings of the others as fields. Types without a chain are
 * registered by type alone.
 */
#include "core/register_types.hpp"

#include "core/delay_handler.hpp"
#include "core/input_manager.hpp"
#include "core/observer.hpp"
#include "core/swipe_detector.hpp"
#include "core/swipe_drawer.hpp"
#include "core/swipe_logger.hpp"
#include "core/update_manager.hpp"
#include "engine/reflection/reflection.hpp"

namespace Templates {

void RegisterCoreTypes(engine::TypeRegistry& registry) {
    // The hub's gates may be wired to buttons, as a give-up button is to CallOnLoseLevel.
    registry.Component<Observer>()
        .Method<&Observer::CallOnWinLevel>("CallOnWinLevel")
        .Method<&Observer::CallOnLoseLevel>("CallOnLoseLevel");
    registry.Component<DelayHandler>();
    // Each name is a string separate from the member pointer, so renaming a member in C++ leaves
    // its registered name unchanged.
    registry.Component<UpdateManager::UpdateManager>()
        .Field<&UpdateManager::UpdateManager::lockFrameRate>("lockFrameRate")
        .Field<&UpdateManager::UpdateManager::targetFrameRate>("targetFrameRate");
    // Just the setting is exposed; the deltas and last position are recomputed during play.
    registry.Component<InputManager>().Field<&InputManager::invertVertical>("invertVertical");
    registry.Component<SwipeDetectorSystem::SwipeDetector>()
        .Field<&SwipeDetectorSystem::SwipeDetector::detectSwipeOnlyAfterRelease>(
            "detectSwipeOnlyAfterRelease")
        .Field<&SwipeDetectorSystem::SwipeDetector::minDistanceForSwipe>("minDistanceForSwipe");
    registry.Component<SwipeDetectorSystem::SwipeLogger>();
    registry.Component<SwipeDetectorSystem::SwipeDrawer>()
        .Field<&SwipeDetectorSystem::SwipeDrawer::zOffset>("zOffset");
}

}  // namespace Templates
