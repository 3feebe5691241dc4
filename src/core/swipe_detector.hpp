/*
 * Declares the swipe recogniser and the data it passes on. Listeners reach the scene's detector
 * through Instance() and add themselves to OnSwipe; each swipe then arrives as a SwipeData.
 */
#pragma once

#include <string_view>

#include "core/singleton.hpp"
#include "engine/base/callback_list.hpp"
#include "engine/base/math.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::SwipeDetectorSystem {

enum class SwipeDirection : int { Up = 0, Down = 1, Left = 2, Right = 3 };
std::string_view EnumName(SwipeDirection direction);

// Both points are pointer positions as the input reports them, so a listener that works in the
// world has to convert them.
struct SwipeData {
    engine::Vec2 StartPosition{};
    engine::Vec2 EndPosition{};
    SwipeDirection Direction = SwipeDirection::Up;
};

// Recognises swipes of the primary pointer in four directions.
class SwipeDetector : public Singleton<SwipeDetector> {
public:
    ENGINE_TYPE_NAME("Templates.SwipeDetectorSystem.SwipeDetector")

    static void Reflect(engine::TypeBuilder<SwipeDetector>& type);

    SwipeDetector();

    // When true, a press yields at most one swipe, judged at the release; when false, movement is
    // also judged while the pointer is held.
    bool detectSwipeOnlyAfterRelease = false;
    // In the units of the pointer position, compared with each axis separately.
    float minDistanceForSwipe = 20;
    engine::CallbackList<const SwipeData&> OnSwipe;

    void OnUpdate() override;

private:
    void DetectSwipe();
    float VerticalMovementDistance() const;
    float HorizontalMovementDistance() const;
    bool SwipeDistanceCheckMet() const;
    bool IsVerticalSwipe() const;
    void SendSwipe(SwipeDirection direction);

    // The point of the last press or, after a swipe has been sent, the end of that swipe.
    engine::Vec2 startPosition{};
    engine::Vec2 endPosition{};
};

}  // namespace Templates::SwipeDetectorSystem
