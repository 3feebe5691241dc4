/*
 * Feeds a scripted pointer to InputManager and SwipeDetector and checks the movement and swipes
 * they report. The pointer helpers run a frame after each input, so that components see every
 * press, move and release separately. The detector either reports during a drag, measuring anew
 * from each report, or reports once on release. Its listener copies each swipe into a list that
 * the tests compare.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/input_manager.hpp"
#include "core/swipe_logger.hpp"
#include "support/test_world.hpp"

namespace {

using Templates::InputManager;
using Templates::SwipeDetectorSystem::SwipeData;
using Templates::SwipeDetectorSystem::SwipeDetector;
using Templates::SwipeDetectorSystem::SwipeDirection;

class Pointer : public testing_support::TestWorld {
protected:
    void Press(float x, float y) {
        input->Press({x, y});
        Frames(1);
    }
    void Move(float x, float y) {
        input->Move({x, y});
        Frames(1);
    }
    void Release() {
        input->Release();
        Frames(1);
    }
};

TEST_F(Pointer, DeltaIsZeroOnThePressAndFollowsTheHeldPointer) {
    auto& manager = world.CreateObject("Input").AddComponent<InputManager>();
    // Only the vertical axis is turned round: a move up by 10 pixels is read as -10.
    manager.invertVertical = true;
    Press(100, 100);
    EXPECT_EQ(manager.InputDelta(), (engine::Vec2{0, 0}));
    Move(100, 110);
    EXPECT_EQ(manager.InputDelta(), (engine::Vec2{0, -10}));
    EXPECT_EQ(manager.InputDeltaNormalized(), (engine::Vec2{0, -1}));
    // The delta belongs to a single frame, so a frame without movement brings it back to zero even
    // while the pointer is held.
    Frames(1);
    EXPECT_EQ(manager.InputDelta(), (engine::Vec2{0, 0})) << "held still";
    Release();
    // The pointer jumps a long way, but after the release movement no longer counts.
    Move(300, 300);
    EXPECT_EQ(manager.InputDelta(), (engine::Vec2{0, 0})) << "not held";
}

class Swipes : public Pointer {
protected:
    SwipeDetector& detector = world.CreateObject("Swipes").AddComponent<SwipeDetector>();
    std::vector<SwipeData> swipes;
    void SetUp() override {
        detector.OnSwipe.Add([this](const SwipeData& s) { swipes.push_back(s); });
    }
};

TEST_F(Swipes, DragReportsEachTimeItPassesTheThresholdFromTheLastReport) {
    Press(100, 100);
    // 15 pixels to the right are under the threshold of 20, so nothing is reported yet.
    Move(115, 105);
    EXPECT_TRUE(swipes.empty());
    // Now 25 pixels from the press, the drag is reported, and (125, 105) becomes the point from
    // which the next swipe is measured.
    Move(125, 105);
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_EQ(swipes[0].Direction, SwipeDirection::Right);
    EXPECT_EQ(swipes[0].StartPosition, (engine::Vec2{100, 100}));
    EXPECT_EQ(swipes[0].EndPosition, (engine::Vec2{125, 105}));
    Move(140, 105);
    EXPECT_EQ(swipes.size(), 1u) << "15 pixels from the last report";
    // 21 pixels from the last report at 125 pass the threshold again, with the pointer still held.
    Move(146, 105);
    EXPECT_EQ(swipes.size(), 2u);
}

TEST_F(Swipes, EqualDiagonalCountsAsHorizontal) {
    detector.detectSwipeOnlyAfterRelease = true;
    // The drag ends at (130, 130) and then at (70, 70). Both axes move by 30, so only the tie rule
    // decides, and it must hold for either sign.
    for (float sign : {1.0f, -1.0f}) {
        swipes.clear();
        Press(100, 100);
        Move(100 + 30 * sign, 100 + 30 * sign);
        Release();
        ASSERT_EQ(swipes.size(), 1u);
        EXPECT_EQ(swipes[0].Direction, sign > 0 ? SwipeDirection::Right : SwipeDirection::Left);
    }
}

TEST_F(Swipes, ReleaseOnlyModeReportsAtMostOneSwipePerRelease) {
    detector.detectSwipeOnlyAfterRelease = true;
    Press(100, 100);
    // Both moves pass the threshold by far, yet in this mode they must stay silent until the
    // release, which gives one swipe for the whole drag.
    Move(100, 200);
    Move(100, 300);
    EXPECT_TRUE(swipes.empty());
    Release();
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_EQ(swipes[0].Direction, SwipeDirection::Up);
    Press(100, 100);
    // 5 pixels on each axis are under the threshold, so the release adds nothing and the count
    // stays at one.
    Move(105, 95);
    Release();
    EXPECT_EQ(swipes.size(), 1u) << "too short";
}

// One released drag a case: a movement of exactly the threshold is no swipe, and each axis and
// sign gives its direction (the screen's y grows upwards).
TEST_F(Swipes, ThresholdIsExclusiveAndEachDirectionIsRecognised) {
    detector.detectSwipeOnlyAfterRelease = true;
    struct Case {
        float dx, dy;
        std::optional<SwipeDirection> expected;
    };
    // 20 gives no swipe and 21 does. The small movement on the other axis in the last three cases
    // must not change the direction: (-21, 5) is still Left.
    for (Case c : {Case{20, 0, std::nullopt}, Case{0, -20, std::nullopt},
                   Case{21, 0, SwipeDirection::Right}, Case{-21, 5, SwipeDirection::Left},
                   Case{3, 21, SwipeDirection::Up}, Case{-3, -21, SwipeDirection::Down}}) {
        SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy);
        swipes.clear();
        Press(200, 200);
        Move(200 + c.dx, 200 + c.dy);
        Release();
        // An empty expectation means that the release must report nothing at all.
        if (!c.expected) {
            EXPECT_TRUE(swipes.empty());
            continue;
        }
        ASSERT_EQ(swipes.size(), 1u);
        EXPECT_EQ(swipes[0].Direction, *c.expected);
        EXPECT_EQ(swipes[0].EndPosition, (engine::Vec2{200 + c.dx, 200 + c.dy}));
    }
}

TEST_F(Swipes, LoggerWritesTheDirectionName) {
    world.CreateObject("Logger").AddComponent<Templates::SwipeDetectorSystem::SwipeLogger>();
    Press(300, 100);
    // 50 pixels to the left pass the threshold during the drag, so the line is logged without a
    // release.
    Move(250, 100);
    EXPECT_TRUE(log->Contains("Swipe in Direction: Left"));
}

}  // namespace
