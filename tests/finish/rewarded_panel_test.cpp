/*
 * Tests an offer panel that counts down and answers through one of two callbacks, and a waiter
 * that changes its visuals while no rewarded video is available. Each test builds its scene
 * through Load, moves time on with Seconds or Frames, and reads back the public state of the
 * components. The panel tests collect most callback results as words in one vector, which shows
 * both the choice and the number of calls. A waiter test that needs its own ads provider registers
 * it before Load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_dummy_impl.hpp"
#include "ads/ads_manager.hpp"
#include "ads/ads_provider.hpp"
#include "core/delay_handler.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "finish/rewarded_panel.hpp"
#include "finish/rewarded_video_waiter.hpp"
#include "support/test_world.hpp"

namespace {

using Templates::UI::RewardedPanel;
using Templates::UI::RewardedVideoWaiter;
using Templates::UI::WaitVisual;

// A scene with delayed calls and an offer panel (hidden) with its label and two buttons; game
// time stands still, so every wait the panel makes must be real time.
class RewardedPanelTest : public testing_support::TestWorld {
protected:
    void Load(int maxTime, int minTime, bool hideOnTimerEnds, bool showNoThanks) {
        // The level name differs on each call, as one test loads twice: the first scene is Level1,
        // the second Level2. The lambda captures this so that panel ends up pointing into the
        // newest scene.
        LoadBuiltScene("Level" + std::to_string(++loads), [=, this](engine::Scene&) {
            world.CreateObject("Hub").AddComponent<Templates::DelayHandler>();
            engine::GameObject& object = world.CreateObject("Offer");
            panel = &object.AddComponent<RewardedPanel>();
            panel->maxTime = maxTime;
            panel->minTime = minTime;
            panel->hideOnTimerEnds = hideOnTimerEnds;
            panel->showNoThanksButton = showNoThanks;
            panel->showDelay = 2;
            panel->timerText = &Child(object, "Timer").AddComponent<engine::Text>();
            panel->getRewardButton = &Child(object, "Get").AddComponent<engine::Button>();
            engine::GameObject& noThanks = Child(object, "NoThanks");
            panel->noThanksButton = &noThanks.AddComponent<engine::Button>();
            // The button and the panel both start inactive, so a later true from NoThanksShown or
            // Shown proves that the panel did the switching.
            noThanks.SetActive(false);
            object.SetActive(false);
        });
        world.time().SetTimeScale(0);
    }

    engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& child = world.CreateObject(name);
        child.transform().SetParent(&parent.transform());
        return child;
    }

    void Show() {
        // Each callback adds its own word, so a second call would show up as an extra entry.
        panel->ShowPanel([this] { outcomes.push_back("get"); },
                         [this] { outcomes.push_back("discard"); });
    }

    std::string Label() const { return panel->timerText->text; }
    bool Shown() const { return panel->gameObject().activeSelf(); }
    bool NoThanksShown() const { return panel->noThanksButton->gameObject().activeSelf(); }

    RewardedPanel* panel = nullptr;
    std::vector<std::string> outcomes;
    int loads = 0;
};

TEST_F(RewardedPanelTest, CountsDownInRealTimeThenDeclinesAndHides) {
    Load(5, 0, true, false);
    Show();
    // The label is read once right after ShowPanel and once after each of five one-second steps,
    // which gives six entries.
    std::vector<std::string> labels{Label()};
    for (int second = 0; second < 5; ++second) {
        Seconds(1.0);
        labels.push_back(Label());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(panel->Time(), 0);
    // Reaching 0 does not close the panel at once: it is still shown after five seconds and gone
    // after six, with a single discard.
    EXPECT_TRUE(Shown());
    Seconds(1.0);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(outcomes, std::vector<std::string>{"discard"});
    // With a time scale of 0 the game clock has not moved, so the countdown must have run on real
    // time.
    EXPECT_EQ(world.time().gameTime(), 0);
}

TEST_F(RewardedPanelTest, EqualAndReversedBoundsEndEarly) {
    // Equal bounds leave nothing to count down, yet the panel stays for about a second: shown at
    // 0.9 s, hidden at 1.1 s.
    Load(3, 3, true, false);
    Show();
    EXPECT_EQ(Label(), "3");
    Seconds(0.9);
    EXPECT_TRUE(Shown());
    Seconds(0.2);
    EXPECT_FALSE(Shown());

    // The vector outlives the scene, so the discard of the first half must go before the second
    // half can expect exactly one.
    outcomes.clear();
    Load(1, 4, true, false);
    Show();
    // The countdown ends inside ShowPanel.
    EXPECT_EQ(Label(), "1");
    EXPECT_FALSE(Shown());
    EXPECT_EQ(outcomes, std::vector<std::string>{"discard"});
}

TEST_F(RewardedPanelTest, WithANoThanksButtonThePanelStaysAndOffersIt) {
    Load(2, 0, true, true);
    Show();
    // These waits sample both sides of showDelay, which Load sets to 2: hidden at 1.9 s, shown at
    // 2.1 s.
    Seconds(1.9);
    EXPECT_FALSE(NoThanksShown());
    Seconds(0.2);
    EXPECT_TRUE(NoThanksShown());
    // After about seven seconds a countdown from 2 is long over. The panel stays although
    // hideOnTimerEnds is true, so offering the button wins over hiding.
    Seconds(5);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(outcomes.empty());

    panel->noThanksButton->onClick.Raise();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(outcomes, std::vector<std::string>{"discard"});
    // No listener may remain after the click, or it could answer again the next time the panel is
    // shown.
    EXPECT_EQ(panel->noThanksButton->onClick.Count(), 0u);
}

TEST_F(RewardedPanelTest, GetRewardHidesFirstAndTheNoThanksStepStillRuns) {
    Load(5, 0, false, true);
    bool hiddenWhenCalled = false;
    // The callback records the panel's state at the moment it runs, which tells hiding before the
    // call from hiding after it.
    panel->ShowPanel([&] { hiddenWhenCalled = !Shown(); }, {});
    Seconds(0.5);
    panel->getRewardButton->onClick.Raise();
    EXPECT_TRUE(hiddenWhenCalled);
    EXPECT_EQ(panel->getRewardButton->onClick.Count(), 0u);
    // 2.5 s in total passes the showDelay of 2. The button's own active flag goes on while its
    // parent panel stays hidden, and activeSelf reports the two separately.
    Seconds(2);
    EXPECT_TRUE(NoThanksShown());
    EXPECT_FALSE(Shown());
    // The stopped countdown leaves the label where it was.
    EXPECT_EQ(Label(), "5");
}

// A waiter over the dummy provider, which always has a video, and one over a provider without.
class WaiterTest : public testing_support::TestWorld {
protected:
    class NoVideo final : public Templates::Ads::AdsDummyImpl {
    public:
        // Read again on each query, so a test can change the answer while the scene is running.
        bool ready = false;
        bool IsInterstitialAvailable() override { return false; }
        bool IsRewardedVideoAvailable() override { return ready; }
    };

    void Load(WaitVisual visual) {
        LoadBuiltScene("Level", [=, this](engine::Scene&) {
            world.CreateObject("Hub").AddComponent<Templates::DelayHandler>();
            world.CreateObject("Ads").AddComponent<Templates::Ads::AdsManager>();
            engine::GameObject& object = world.CreateObject("Waiter");
            waiter = &object.AddComponent<RewardedVideoWaiter>();
            waiter->waitVisual = visual;
            waiter->fadeWhileWait =
                &world.CreateObject("Group").AddComponent<engine::CanvasGroup>();
            waiter->loadImage = &world.CreateObject("Spinner").AddComponent<engine::Image>();
        });
    }

    RewardedVideoWaiter* waiter = nullptr;
};

TEST_F(WaiterTest, FadesWhileNoVideoAndRestoresWithinAPoll) {
    NoVideo* provider = nullptr;
    world.Extension<Templates::Ads::AdsProviderChoice>().make = [&](engine::World&) {
        auto made = std::make_unique<NoVideo>();
        // The raw pointer is taken before ownership moves out, because the test sets ready on the
        // provider later.
        provider = made.get();
        return std::unique_ptr<Templates::Ads::IAdsImpl>(std::move(made));
    };
    Load(WaitVisual::FadeWhileWait);
    Frames(1);
    EXPECT_EQ(waiter->fadeWhileWait->alpha, 0.5f);
    EXPECT_FALSE(waiter->fadeWhileWait->interactable);
    provider->ready = true;
    // 0.21 s is enough for the waiter to ask again and undo both the fade and the input block.
    Seconds(0.21);
    EXPECT_EQ(waiter->fadeWhileWait->alpha, 1.0f);
    EXPECT_TRUE(waiter->fadeWhileWait->interactable);
}

TEST_F(WaiterTest, SpinsTheLoadingPictureWhileItSwapsIt) {
    Load(WaitVisual::RotateLoadImage);
    Frames(1);
    // The dummy provider always has a video: the group shows, the picture hides and still turns.
    EXPECT_TRUE(waiter->fadeWhileWait->gameObject().activeSelf());
    EXPECT_FALSE(waiter->loadImage->gameObject().activeSelf());
    // The first poll came at once; each later one turns the picture 20 degrees further back.
    auto z = [&] { return waiter->loadImage->transform().eulerAngles().z; };
    // One step back from 0 is -20, which reads as 340. In the next 0.25 s just one more poll fits,
    // hence 320 and not 300.
    EXPECT_NEAR(z(), 340.0f, 0.01f);
    Seconds(0.25);
    EXPECT_NEAR(z(), 320.0f, 0.01f);
}

}  // namespace
