#include "core/register_types.hpp"

#include "core/delay_handler.hpp"
#include "core/input_manager.hpp"
#include "core/observer.hpp"
#include "core/swipe_detector.hpp"
#include "core/swipe_logger.hpp"
#include "core/update_manager.hpp"
#include "engine/reflection.hpp"

namespace Templates {

void RegisterCoreTypes(engine::TypeRegistry& registry) {
    registry.Component<Observer>();
    registry.Component<DelayHandler>();
    registry.Component<UpdateManager::UpdateManager>()
        .Field<&UpdateManager::UpdateManager::lockFrameRate>("lockFrameRate")
        .Field<&UpdateManager::UpdateManager::targetFrameRate>("targetFrameRate");
    registry.Component<InputManager>().Field<&InputManager::invertVertical>("invertVertical");
    registry.Component<SwipeDetectorSystem::SwipeDetector>()
        .Field<&SwipeDetectorSystem::SwipeDetector::detectSwipeOnlyAfterRelease>(
            "detectSwipeOnlyAfterRelease")
        .Field<&SwipeDetectorSystem::SwipeDetector::minDistanceForSwipe>("minDistanceForSwipe");
    registry.Component<SwipeDetectorSystem::SwipeLogger>();
}

}  // namespace Templates
