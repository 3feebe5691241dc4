#include "core/swipe_logger.hpp"

namespace Templates::SwipeDetectorSystem {

void SwipeLogger::OnCreate() { SwipeDetector::Instance().OnSwipe.Add<&SwipeLogger::LogSwipe>(this); }

void SwipeLogger::LogSwipe(const SwipeData& swipe) {
    world().log().Info("Swipe in Direction: " + std::string(EnumName(swipe.Direction)));
}

}  // namespace Templates::SwipeDetectorSystem
