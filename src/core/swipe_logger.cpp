#include "core/swipe_logger.hpp"

namespace Templates::SwipeDetectorSystem {

void SwipeLogger::OnCreate() {
    SwipeDetector& detector = SwipeDetector::Instance();
    detector.OnSwipe.Add<&SwipeLogger::LogSwipe>(this);
    detector_ = &detector;
}

void SwipeLogger::OnDestroy() {
    // A logger that goes before the detector must not be called again.
    if (SwipeDetector* detector = detector_.Get()) {
        detector->OnSwipe.Remove<&SwipeLogger::LogSwipe>(this);
    }
}

void SwipeLogger::LogSwipe(const SwipeData& swipe) {
    world().log().Info("Swipe in Direction: " + std::string(EnumName(swipe.Direction)));
}

}  // namespace Templates::SwipeDetectorSystem
