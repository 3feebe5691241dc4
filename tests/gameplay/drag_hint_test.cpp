#include <gtest/gtest.h>

#include <memory>

#include "board_fixture.hpp"
#include "core/observer.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/ui/canvas_group.hpp"
#include "gameplay/drag_hint.hpp"

namespace {

using engine::Vec3;
using gameplay_tests::Board;
using gameplay_tests::Cell;

// Two step dancers and a wave dancer in a row, and a hint that shows the left dancer going onto
// the middle one, twice a second.
class DragHintTest : public Board {
protected:
    static constexpr Vec3 kLeft{-2, 0, 0};
    static constexpr Vec3 kMiddle{0, 0, 0};
    static constexpr Vec3 kRight{2, 0, 0};

    void SetUp() override {
        left = AddCell(kLeft, DanceType::StepDance, "Left");
        middle = AddCell(kMiddle, DanceType::StepDance, "Middle");
        right = AddCell(kRight, DanceType::WaveDance, "Right");
        AddMergePlayer({left, middle, right});
        handObject = &world.CreateObject("Hand");
        group = &handObject->AddComponent<engine::CanvasGroup>();
        auto made = std::make_unique<DragHint>();
        made->hand = *handObject;
        tipObject = &world.CreateObject("Tip");
        made->tip = *tipObject;
        made->from = *left.platform;
        made->to = *middle.platform;
        made->period = 0.5f;
        hint = &static_cast<DragHint&>(world.CreateObject("Hint").AddComponent(std::move(made)));
        StartLevel();
    }

    static engine::Vec2 OnScreen(Vec3 point) {
        Vec3 screen = engine::Camera::main()->WorldToScreenPoint(point);
        return {screen.x, screen.y};
    }
    engine::Vec2 HandAt() const {
        Vec3 at = handObject->transform().position();
        return {at.x, at.y};
    }

    Cell left{}, middle{}, right{};
    engine::GameObject* handObject = nullptr;
    engine::GameObject* tipObject = nullptr;
    engine::CanvasGroup* group = nullptr;
    DragHint* hint = nullptr;
};

TEST_F(DragHintTest, HandPressesTheDancerAndCarriesItOntoTheTarget) {
    ASSERT_TRUE(handObject->activeSelf());
    // 0.05 s into the 0.5 s showing the hand is still over the dancer, fading in.
    Seconds(0.05);
    EXPECT_LT(engine::Vec2::Distance(HandAt(), OnScreen(kLeft + Vec3{0, 0.9f, 0})), 1.0f);
    EXPECT_GT(group->alpha, 0.2f);
    EXPECT_LT(group->alpha, 1.0f);
    // At 0.38 s it has let go over the target tile and is fully shown.
    Seconds(0.33);
    EXPECT_LT(engine::Vec2::Distance(HandAt(), OnScreen(kMiddle)), 1.0f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(DragHintTest, HidesWhileTheDancerIsHeldAndForGoodOnceAMergeIsMade) {
    PressAt(kRight);
    EXPECT_FALSE(handObject->activeSelf()) << "hidden while a dancer is held";
    Release();
    EXPECT_TRUE(handObject->activeSelf()) << "a failed move shows the hint again";
    EXPECT_TRUE(tipObject->activeSelf());
    Frames(40);

    Drag(kLeft, kMiddle);
    EXPECT_FALSE(handObject->activeSelf());
    Frames(40);
    Drag(kRight, kLeft);
    EXPECT_FALSE(hint->IsShowing()) << "the move has been learnt";
    EXPECT_FALSE(handObject->activeSelf());
    EXPECT_FALSE(tipObject->activeSelf()) << "the advice goes with the hand";
}

// Won or given up, the level's end panels are left free of the hand and the advice, even when
// a dancer is dropped afterwards.
class DragHintAtLevelEnd : public DragHintTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DragHintAtLevelEnd, HidesForGood) {
    ASSERT_TRUE(handObject->activeSelf());
    auto& hub = Templates::Observer::Instance();
    GetParam() ? hub.CallOnWinLevel() : hub.CallOnLoseLevel();
    EXPECT_FALSE(hint->IsShowing());
    EXPECT_FALSE(handObject->activeSelf());
    EXPECT_FALSE(tipObject->activeSelf());
    PressAt(kRight);
    Release();
    EXPECT_FALSE(handObject->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(WonOrLost, DragHintAtLevelEnd, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Won" : "GivenUp"; });

}  // namespace
