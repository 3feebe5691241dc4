/*
 * Checks how the swinging needle's angle becomes a multiplier and how the reward panel pays it
 * out. The fixture loads an economy scene, where the wallet starts with 100 coins, and a test
 * shows the panel, steps frames and plays the part of the player and the video provider. The
 * reward is 125 unless a test says otherwise, so the expected balances are 100 plus 125 times the
 * multiplier. Several tests fire more than one ending for the same reward to see that it is paid
 * once.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "economy/economy_scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "finish/directional_indicator_arc.hpp"
#include "finish/multiplier_indicator_slider.hpp"
#include "finish/reward_multiplier_panel.hpp"
#include "finish/rewarded_multiplier_indicator.hpp"

namespace {

using Templates::UI::RewardMultiplier::RewardedMultiplierIndicator;
using Templates::UI::RewardMultiplier::RewardMultiplierPanel;

TEST(MultiplierBands, BoundariesBelongToTheBandNearerTheMiddle) {
    // The table probes each limit on both sides of zero and just beyond it: up to 50 gives 5, up
    // to 100 gives 4, up to 140 gives 3, and the rest up to 180 gives 2.
    const std::vector<std::pair<float, int>> table = {
        {0, 5},      {50, 5},  {-50, 5},  {50.5f, 4},  {-50.5f, 4}, {100, 4}, {-100, 4},
        {100.5f, 3}, {140, 3}, {-140, 3}, {140.5f, 2}, {-141, 2},   {180, 2}, {-180, 2}};
    for (const auto& [angle, multiplier] : table) {
        EXPECT_EQ(MultiplierIndicator_Slider::MultiplierOf(angle), multiplier) << angle;
    }
}

// A level scene with the economy and a reward multiplier panel whose body is hidden until shown.
class RewardMultiplierTest : public economy_testing::EconomyScene {
protected:
    RewardMultiplierTest() {
        // The builder must be set before Load at the end of the constructor, since running it is
        // what fills the pointers the tests use.
        extraObjects = [this] {
            engine::GameObject& root = world.CreateObject("Reward Panel");
            panel = &root.AddComponent<RewardMultiplierPanel>();
            engine::GameObject& body = Child(root, "Body");
            indicator = &body.AddComponent<RewardedMultiplierIndicator>();
            engine::GameObject& needleObject = Child(body, "Needle");
            slider = &needleObject.AddComponent<engine::Slider>();
            slider->minValue = -180;
            slider->maxValue = 180;
            slider->wholeNumbers = true;
            needle = &needleObject.AddComponent<MultiplierIndicator_Slider>();
            needle->_angleSlider = slider;
            needle->_maxAngle = 180;
            needle->_angleStep = 4;
            indicator->indicatorSlider = needle;
            engine::GameObject& get = Child(body, "Get Reward");
            panel->getRewardButton = &get.AddComponent<engine::Button>();
            panel->getRewardButtonCanvas = &get.AddComponent<engine::CanvasGroup>();
            engine::GameObject& noThanks = Child(body, "No Thanks");
            panel->noThanksButton = &noThanks.AddComponent<engine::Button>();
            noThanks.SetActive(false);
            panel->coinsText = &Child(body, "Coins").AddComponent<engine::Text>();
            panel->coinsMoveFrom = &Child(body, "Coins From").transform();
            panel->multiplierIndicator = indicator;
            panel->showNoThanksDelay = 1.5f;
            body.SetActive(false);
        };
        Load();
    }

    engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& child = world.CreateObject(name);
        child.transform().SetParent(&parent.transform());
        return child;
    }

    void Show(int reward = 125) {
        panel->ShowPanel(reward, [this] { ++closed; });
    }
    // The indicator sits on the body object itself, so its active flag is the body's.
    bool BodyShown() const { return indicator->gameObject().activeSelf(); }
    std::string Label() const { return panel->coinsText->text; }
    int Coins() const { return wallet->GetCurrencyCurrentValue("Coin"); }

    RewardMultiplierPanel* panel = nullptr;
    RewardedMultiplierIndicator* indicator = nullptr;
    MultiplierIndicator_Slider* needle = nullptr;
    engine::Slider* slider = nullptr;
    int closed = 0;
};

TEST_F(RewardMultiplierTest, TheNeedleSwingsToTheLimitAndBack) {
    std::vector<int> reported;
    // Subscribed before the panel is shown, so the first band, x5 around the middle, is recorded
    // too.
    needle->OnMultiplierValueChanged.Add([&](int value) { reported.push_back(value); });
    Show();
    std::vector<float> values;
    for (int frame = 0; frame < 48; ++frame) {
        Frames(1);
        values.push_back(slider->value());
    }
    // The needle moves 4 a frame from 0, so index 44, the 45th frame, reaches 180. The next frame
    // turns back to 176 without resting at the limit.
    EXPECT_EQ(values[0], 4);
    EXPECT_EQ(values[1], 8);
    EXPECT_EQ(values[44], 180);
    EXPECT_EQ(values[45], 176);
    EXPECT_EQ(values[46], 172);
    // Each band is told once as the needle enters it: x5, x4, x3, x2, then x3 on the way back.
    EXPECT_EQ(reported, (std::vector<int>{5, 4, 3, 2}));
    // The 48 frames ended at 168. Seven more steps of 4 lead to 140, the outermost value of the x3
    // band, and the label then shows 3 times 125.
    Frames(7);
    EXPECT_EQ(slider->value(), 140);
    EXPECT_EQ(reported.back(), 3);
    EXPECT_EQ(Label(), "375");
}

TEST_F(RewardMultiplierTest, AWatchedVideoPaysTheMultiplierShowingAndClosesLater) {
    // A step of 0 holds the needle at 60, in the x4 band, so the label and the payment are known:
    // 4 times 125 is 500.
    needle->_angleStep = 0;
    slider->SetValue(60);
    Show();
    Frames(1);
    EXPECT_TRUE(BodyShown());
    EXPECT_EQ(Label(), "500");
    panel->getRewardButton->onClick.Raise();
    EXPECT_EQ(panel->getRewardButtonCanvas->alpha, 0.5f);
    EXPECT_FALSE(panel->getRewardButtonCanvas->interactable);
    EXPECT_FALSE(needle->IsActive());
    EXPECT_EQ(adCalls.back(), "ShowRewardedVideo CoinMultiplicator");

    ads->rewardedRewarded();
    // The provider reports the close after the reward as well. It must neither pay the plain
    // reward on top nor close the panel early.
    ads->rewardedClosed();
    EXPECT_EQ(Coins(), 100 + 4 * 125);
    EXPECT_EQ(Counter(), "600");
    EXPECT_EQ(CoinsInFlight(), 1);
    // The waits bracket a closing about two seconds after the reward: still open at 1.9 s, closed
    // once by 2.1 s.
    Seconds(1.9);
    EXPECT_TRUE(BodyShown());
    EXPECT_EQ(closed, 0);
    Seconds(0.2);
    EXPECT_FALSE(BodyShown());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(world.prefs().GetInt("CoinAmount", 0), 600);
}

// A quick tap: the press and the release come before the needle's first moving frame.
TEST_F(RewardMultiplierTest, AVideoAskedForBeforeTheNeedleMovedPaysTheBandUnderIt) {
    // 120 lies in the x3 band. No frame runs between Show and the press, so the multiplier cannot
    // come from a needle movement.
    slider->SetValue(120);
    Show();
    panel->getRewardButton->onClick.Raise();
    ads->rewardedRewarded();
    ads->rewardedClosed();
    EXPECT_EQ(Coins(), 100 + 3 * 125);
}

TEST_F(RewardMultiplierTest, AMultipliedRewardBeyondTheIntegerStopsAtItsTop) {
    // After one frame the needle is at 4, in the x5 band, and five times this reward is
    // 5,000,000,000, more than a 32-bit integer holds. The 100 coins already in the wallet must
    // not push the balance over the top either.
    Show(1'000'000'000);
    Frames(1);
    panel->getRewardButton->onClick.Raise();
    ads->rewardedRewarded();
    EXPECT_EQ(Coins(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(RewardMultiplierTest, ADeclinedVideoPaysThePlainRewardOnceAndClosesAtOnce) {
    Show();
    Frames(3);
    panel->getRewardButton->onClick.Raise();
    ads->rewardedClosed();
    EXPECT_EQ(Coins(), 225);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(BodyShown());
    EXPECT_EQ(CoinsInFlight(), 0);
}

TEST_F(RewardMultiplierTest, NoThanksShowsAfterItsDelayAndPaysOnlyOnce) {
    Show();
    // The delay is set to 1.5 s in the fixture, so the button is still hidden at 1.4 s and visible
    // at 1.6 s.
    Seconds(1.4);
    EXPECT_FALSE(panel->noThanksButton->gameObject().activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(panel->noThanksButton->gameObject().activeSelf());

    // Taken while a video was asked for: the video's later reward pays nothing more.
    panel->getRewardButton->onClick.Raise();
    panel->noThanksButton->onClick.Raise();
    ads->rewardedRewarded();
    // Long enough for a delayed second closing to show up in the count below.
    Seconds(3);
    EXPECT_EQ(Coins(), 225);
    EXPECT_EQ(closed, 1);
}

TEST_F(RewardMultiplierTest, TheArcFollowsTheSliderExactlyWithoutSmoothing) {
    engine::GameObject& object = world.CreateObject("Arc");
    auto& arc = object.AddComponent<DirectionalIndicator_Arc>();
    // The pin is created with a RectTransform because RectOf below has to find one on it.
    auto& pin = world.CreateObject("Pin", std::make_unique<engine::RectTransform>());
    arc.rollBar = slider;
    arc.pinContainer = engine::RectOf(pin);
    arc.step = 60;
    Show();
    for (int frame = 0; frame < 5; ++frame) {
        Frames(1);
        // The slider's share of 180 is scaled by the step of 60: a value of 4 gives about 1.33
        // degrees and 20, on the fifth frame, about 6.67. The angle is compared in the same frame
        // as the slider, so a lag of one frame would fail.
        EXPECT_NEAR(pin.transform().localEulerAngles().z, slider->value() / 180 * 60, 1e-3f);
    }
}

}  // namespace
