/*
 * Turns pointer movement into swipe events. A press sets both the start and the end point, holding
 * or releasing moves the end, and DetectSwipe compares the two. When either axis has moved far
 * enough, the dominant axis and its sign give the direction, OnSwipe is raised, and the end
 * becomes the start of the next swipe.
 */
#include "core/swipe_detector.hpp"

#include <cmath>

#include "engine/base/enum_names.hpp"
#include "engine/reflection/reflection.hpp"

namespace Templates::SwipeDetectorSystem {

namespace {

// Listed in the order of the enum's values, 0 to 3; a new direction needs its name here too.
constexpr engine::EnumNames<SwipeDirection, 4> kDirectionNames({"Up", "Down", "Left", "Right"});

void IgnoreSwipe(const SwipeData&) {}

}  // namespace

std::string_view EnumName(SwipeDirection direction) {
    return kDirectionNames.Name(direction);
}

// Puts a handler that does nothing into the list, so OnSwipe has an entry before any listener
// registers.
SwipeDetector::SwipeDetector() {
    OnSwipe.Add(engine::Callback<const SwipeData&>::Of<&IgnoreSwipe>());
}

// The three checks are independent, so a press and a release seen in the same frame are both
// handled.
void SwipeDetector::OnUpdate() {
    const engine::Input& input = world().input();
    if (input.GetPointerDown()) {
        startPosition = input.pointerPosition();
        endPosition = input.pointerPosition();
    }
    // In this mode one long drag can report several swipes before the pointer is released.
    if (!detectSwipeOnlyAfterRelease && input.GetPointer()) {
        endPosition = input.pointerPosition();
        if (engine::Vec2::Distance(endPosition, startPosition) > 0) {
            DetectSwipe();
        }
    }
    if (input.GetPointerUp()) {
        endPosition = input.pointerPosition();
        DetectSwipe();
    }
}

void SwipeDetector::DetectSwipe() {
    // A movement that is too short leaves the start where it is, so slow drags add up: at a
    // threshold of 20 and 8 units a frame, the distances are 8, 16 and 24, and the third frame
    // sends the swipe.
    if (!SwipeDistanceCheckMet()) {
        return;
    }
    const float dy = endPosition.y - startPosition.y;
    const float dx = endPosition.x - startPosition.x;
    if (IsVerticalSwipe()) {
        SendSwipe(dy > 0 ? SwipeDirection::Up : SwipeDirection::Down);
    } else {
        SendSwipe(dx > 0 ? SwipeDirection::Right : SwipeDirection::Left);
    }
    // Moved only after the raise, as SendSwipe puts both points into the data.
    startPosition = endPosition;
}

float SwipeDetector::VerticalMovementDistance() const {
    return std::fabs(endPosition.y - startPosition.y);
}

float SwipeDetector::HorizontalMovementDistance() const {
    return std::fabs(endPosition.x - startPosition.x);
}

bool SwipeDetector::SwipeDistanceCheckMet() const {
    // Each axis is tested alone and must exceed the limit: with 20, a move of 15 by 15 is no swipe
    // although its diagonal is about 21, nor is a move of exactly 20.
    return VerticalMovementDistance() > minDistanceForSwipe ||
           HorizontalMovementDistance() > minDistanceForSwipe;
}

bool SwipeDetector::IsVerticalSwipe() const {
    // A tie counts as horizontal: 30 by 30 gives Right when x grew, Left when it shrank.
    return VerticalMovementDistance() > HorizontalMovementDistance();
}

void SwipeDetector::SendSwipe(SwipeDirection direction) {
    OnSwipe.Raise(SwipeData{startPosition, endPosition, direction});
}

void SwipeDetector::Reflect(engine::TypeBuilder<SwipeDetector>& type) {
    type.Field<&SwipeDetector::detectSwipeOnlyAfterRelease>("detectSwipeOnlyAfterRelease")
        .Field<&SwipeDetector::minDistanceForSwipe>("minDistanceForSwipe");
}

}  // namespace Templates::SwipeDetectorSystem
