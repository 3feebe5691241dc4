#pragma once

#include "core/swipe_detector.hpp"

namespace Templates::SwipeDetectorSystem {

// Writes every swipe's direction to the log.
class SwipeLogger : public engine::Component {
public:
    ENGINE_TYPE_NAME("Templates.SwipeDetectorSystem.SwipeLogger")

    void OnCreate() override;
    void OnDestroy() override;

private:
    void LogSwipe(const SwipeData& swipe);

    engine::Ref<SwipeDetector> detector_;
};

}  // namespace Templates::SwipeDetectorSystem
