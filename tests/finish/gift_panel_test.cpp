/*
 * Runs the gift progress panel in a level with real item, wallet and ads objects over a scripted
 * ads provider. A test stores a progress, loads a catalogue with one gift, shows the panel and
 * then answers its offers by raising button clicks and provider callbacks. The closing callback
 * records how long the panel stayed open, which tells closing at once from closing after about two
 * seconds. The last test goes through the finish queue instead, from a win over the reward panel
 * to the gift panel and the next scene.
 */
#include <gtest/gtest.h>

#include "ads/ads_manager.hpp"
#include "ads/ads_provider.hpp"
#include "ads/scripted_ads.hpp"
#include "core/delay_handler.hpp"
#include "core/observer.hpp"
#include "economy/player_wallet.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "finish/finish_panels_queue.hpp"
#include "finish/gift_progress_update_panel.hpp"
#include "finish/multiplier_indicator_slider.hpp"
#include "finish/reward_multiplier_panel.hpp"
#include "finish/rewarded_multiplier_indicator.hpp"
#include "items/items_world.hpp"

namespace {

using namespace items_testing;
using GiftSystem::UnlockType;
using GiftSystem::UI::GiftProgressUpdatePanel;
using GiftSystem::UI::NextGiftProgressBar;
using Templates::UI::RewardedPanel;

// A level with the item singletons, the hub, delayed calls, the ads manager over a scripted
// provider and the gift panel with its bar and its two offers.
class GiftPanelTest : public ItemsWorld {
protected:
    GiftPanelTest() {
        // The provider is handed over as a unique_ptr while the fixture keeps a raw pointer to it,
        // so a test can fire its callbacks. The pointer is valid as long as the new owner keeps
        // the provider, and it is replaced whenever the factory runs again.
        world.Extension<Templates::Ads::AdsProviderChoice>().make = [this](engine::World&) {
            auto made = std::make_unique<ads_testing::ScriptedAds>(adCalls);
            ads = made.get();
            return std::unique_ptr<Templates::Ads::IAdsImpl>(std::move(made));
        };
        // This only stores the builder. The pointers to the panel, the bar and the queue stay null
        // until it has run, and a later run points them at the new objects.
        extraObjects = [this] { BuildPanel(); };
    }

    // Starts the level with one gift whose item sells at the given price.
    void StartWith(GiftSystem::GiftItemDataPtr gift, CurrencyType currency, int price,
                   int storedProgress = 0) {
        // The key is the item's name followed by ReceiveProgress, such as CapReceiveProgress. It
        // is written before the catalogue loads so that the gift starts from it. With the default
        // argument it resets an earlier progress to 0, so a test that wants to keep the progress
        // must load the catalogue itself.
        world.prefs().SetInt(gift->InventoryData->Name + "ReceiveProgress", storedProgress);
        LoadCatalogue(
            Catalogue("Outfits", {ForSale(gift->InventoryData, currency, price)}, {gift}));
        Frames(1);
    }

    // Each closing adds one entry to closedAt: its size counts the closings, and its value is the
    // game time since the latest Show.
    void Show() {
        shownAt = world.time().gameTime();
        panel->ShowPanel([this] { closedAt.push_back(world.time().gameTime() - shownAt); });
    }

    engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& child =
            world.CreateObject(name, std::make_unique<engine::RectTransform>());
        child.transform().SetParent(&parent.transform());
        return child;
    }

    RewardedPanel& BuildOffer(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& object = Child(parent, name);
        // The offer is switched off before its component is added and its fields are filled, and
        // it stays off until the panel opens it. That is why Shown can tell whether an offer was
        // made.
        object.SetActive(false);
        auto& offer = object.AddComponent<RewardedPanel>();
        offer.maxTime = 5;
        offer.timerText = &Child(object, "Timer").AddComponent<engine::Text>();
        offer.getRewardButton = &Child(object, "Get").AddComponent<engine::Button>();
        offer.showNoThanksButton = true;
        offer.showDelay = 1;
        engine::GameObject& noThanks = Child(object, "No Thanks");
        noThanks.SetActive(false);
        offer.noThanksButton = &noThanks.AddComponent<engine::Button>();
        return offer;
    }

    void BuildPanel() {
        engine::GameObject& hub = world.CreateObject("Hub");
        hub.AddComponent<Templates::Observer>();
        hub.AddComponent<Templates::DelayHandler>();
        hub.AddComponent<Templates::PlayerWallet>();
        world.CreateObject("Ads").AddComponent<Templates::Ads::AdsManager>();
        engine::GameObject& root =
            world.CreateObject("Gift Panel", std::make_unique<engine::RectTransform>());
        panel = &root.AddComponent<GiftProgressUpdatePanel>();
        // The panel component sits on the root and the visible parts under this container, so the
        // container can be switched off while the root stays active.
        engine::GameObject& container = Child(root, "Body");
        panel->_panelContainer = &container;
        panel->_giftImage = &Child(container, "Gift").AddComponent<engine::Image>();
        panel->_giftShadowImage = &Child(container, "Shadow").AddComponent<engine::Image>();
        engine::GameObject& barObject = Child(container, "Bar");
        bar = &barObject.AddComponent<NextGiftProgressBar>();
        bar->progressBarImage = &Child(barObject, "Fill").AddComponent<engine::Image>();
        bar->progressText = &Child(barObject, "Percent").AddComponent<engine::Text>();
        panel->_nextGiftProgress = bar;
        panel->_boostPanel = &BuildOffer(container, "Boost");
        panel->_unlockPanel = &BuildOffer(container, "Unlock");
        queue = &world.CreateObject("Queue").AddComponent<Templates::UI::FinishPanelsQueue>();
        queue->_giftProgressUpdatePanel = panel;
        queue->_rewardMultiplierPanel = &BuildMultiplier();
    }

    Templates::UI::RewardMultiplier::RewardMultiplierPanel& BuildMultiplier() {
        engine::GameObject& root =
            world.CreateObject("Reward Panel", std::make_unique<engine::RectTransform>());
        auto& reward = root.AddComponent<Templates::UI::RewardMultiplier::RewardMultiplierPanel>();
        engine::GameObject& body = Child(root, "Body");
        auto& indicator =
            body.AddComponent<Templates::UI::RewardMultiplier::RewardedMultiplierIndicator>();
        engine::GameObject& needleObject = Child(body, "Needle");
        auto& slider = needleObject.AddComponent<engine::Slider>();
        // The slider's limits match the needle's largest angle of 180 on both sides, so the slider
        // can hold any angle the needle reaches.
        slider.minValue = -180;
        slider.maxValue = 180;
        auto& needle = needleObject.AddComponent<MultiplierIndicator_Slider>();
        needle._angleSlider = &slider;
        needle._maxAngle = 180;
        needle._angleStep = 4;
        indicator.indicatorSlider = &needle;
        engine::GameObject& get = Child(body, "Get Reward");
        reward.getRewardButton = &get.AddComponent<engine::Button>();
        reward.getRewardButtonCanvas = &get.AddComponent<engine::CanvasGroup>();
        engine::GameObject& noThanks = Child(body, "No Thanks");
        reward.noThanksButton = &noThanks.AddComponent<engine::Button>();
        noThanks.SetActive(false);
        reward.coinsText = &Child(body, "Coins").AddComponent<engine::Text>();
        reward.coinsMoveFrom = &Child(body, "Coins From").transform();
        reward.multiplierIndicator = &indicator;
        // The body is switched off last, when its parts are wired. Its active state is what the
        // queue test reads, through the indicator on the same object.
        body.SetActive(false);
        return reward;
    }

    bool Shown(const engine::Ref<RewardedPanel>& offer) const {
        // The state in the hierarchy is asked for, not the offer's own flag, so an offer also
        // counts as hidden when the container above it is switched off.
        return offer->gameObject().activeInHierarchy();
    }
    void TakeOffer(const engine::Ref<RewardedPanel>& offer) {
        offer->getRewardButton->onClick.Raise();
    }
    std::string Label() const { return bar->progressText->text; }
    float Fill() const { return bar->progressBarImage->fillAmount(); }
    bool BodyShown() const { return panel->_panelContainer->activeSelf(); }

    std::vector<std::string> adCalls;
    ads_testing::ScriptedAds* ads = nullptr;
    GiftProgressUpdatePanel* panel = nullptr;
    Templates::UI::FinishPanelsQueue* queue = nullptr;
    NextGiftProgressBar* bar = nullptr;
    double shownAt = 0;
    std::vector<double> closedAt;
};

TEST_F(GiftPanelTest, StepOfAGiftThatCannotBeBoostedCountsUpAndClosesAfterTwoSeconds) {
    // The stored 30 plus the gift's step of 20 gives the 50 expected below.
    StartWith(Gift(Item("Cap"), UnlockType::UnlockToShop, 20), CurrencyType::Coin, 50, 30);
    EXPECT_FALSE(BodyShown());
    EXPECT_EQ(panel->_giftImage->sprite, inventory().GetItem("Cap").Icon());
    EXPECT_EQ(panel->_giftShadowImage->sprite, inventory().GetItem("Cap").Icon());
    EXPECT_EQ(Label(), "30%");
    EXPECT_FLOAT_EQ(Fill(), 0.3f);

    Show();
    EXPECT_TRUE(BodyShown());
    // The new progress and the bar's value are in place as soon as the panel opens; only the label
    // takes time to count up. At 0.5 s it is between 30 and 50, and at 1.1 s it has arrived.
    EXPECT_EQ(gifts().Next().ReceiveProgress(), 50);
    EXPECT_FLOAT_EQ(bar->CurrentValue(), 0.5f);
    Seconds(0.5);
    const int midway = std::stoi(Label());
    EXPECT_GT(midway, 30);
    EXPECT_LT(midway, 50);
    Seconds(0.6);
    EXPECT_EQ(Label(), "50%");
    EXPECT_FALSE(Shown(panel->_boostPanel));
    EXPECT_FALSE(Shown(panel->_unlockPanel));
    // This brings the total to 2.1 s, just past the closing at 2.0 s.
    Seconds(1.0);
    ASSERT_EQ(closedAt.size(), 1u);
    EXPECT_NEAR(closedAt[0], 2.0, 0.05);
    EXPECT_FALSE(BodyShown());
}

TEST_F(GiftPanelTest, TheCountShowsTheWholePercentReachedNotTheNearest) {
    StartWith(Gift(Item("Cap"), UnlockType::UnlockToShop, 1), CurrencyType::Coin, 50, 0);
    Show();
    Seconds(0.7);
    // With rounding to the nearest percent the label would already read 1% here.
    EXPECT_EQ(Label(), "0%") << "0.7 of the way to 1% is still 0%";
    Seconds(0.5);
    EXPECT_EQ(Label(), "1%");
}

TEST_F(GiftPanelTest, GiftCompletedForUseOffersNothingAndClosesLater) {
    // The stored 80 plus a step of 40 makes 120, so the gift is complete and the display has to
    // stop at 100.
    StartWith(Gift(Item("Crown"), UnlockType::UnlockToUse, 40), CurrencyType::Video, 1, 80);
    Show();
    EXPECT_TRUE(inventory().GetItem("Crown").IsUnlockedToUse());
    EXPECT_FALSE(Shown(panel->_unlockPanel));
    Seconds(2.1);
    EXPECT_EQ(closedAt.size(), 1u);
    EXPECT_EQ(Label(), "100%") << "a progress past 100 counts to 100";
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
}

TEST_F(GiftPanelTest, GiftReceivedIntoTheShopAtOneVideoOffersItsUnlock) {
    for (bool watched : {true, false}) {
        // The first pass leaves the gift received and its item unlocked in the stored preferences.
        // Without clearing them the second pass would have no gift left to complete.
        world.prefs().DeleteAll();
        closedAt.clear();
        // A step of 100 from a stored 0 completes the gift on the first show.
        StartWith(Gift(Item("Halo"), UnlockType::UnlockToShop, 100), CurrencyType::Video, 1);
        Show();
        EXPECT_TRUE(Shown(panel->_unlockPanel));
        TakeOffer(panel->_unlockPanel);
        EXPECT_FALSE(Shown(panel->_unlockPanel));
        EXPECT_EQ(adCalls.back(), "ShowRewardedVideo Unlock Halo Item To Use");
        EXPECT_TRUE(closedAt.empty()) << "the panel waits for the video";
        // Exactly one of the two provider callbacks is fired: the reward unlocks the item, the
        // plain close leaves it locked. Either one closes the panel.
        watched ? ads->rewardedRewarded() : ads->rewardedClosed();
        EXPECT_EQ(inventory().GetItem("Halo").IsUnlockedToUse(), watched);
        EXPECT_EQ(closedAt.size(), 1u);
        // No frame has run since Show, so closing inside the callback leaves the game time
        // unchanged and the difference is 0.
        EXPECT_NEAR(closedAt[0], 0.0, 1e-9);
    }
}

TEST_F(GiftPanelTest, BoostThatCompletesTheGiftAtOneVideoLeadsToTheUnlockOffer) {
    // The numbers add up to a completed gift only with the boost: the stored 25 plus the step of
    // 25 gives 50 on showing, and the boost of 50 then makes 100.
    StartWith(Gift(Item("Shades"), UnlockType::UnlockToShop, 25, true, 50), CurrencyType::Video, 1,
              25);
    Show();
    EXPECT_TRUE(Shown(panel->_boostPanel));
    TakeOffer(panel->_boostPanel);
    EXPECT_EQ(adCalls.back(), "ShowRewardedVideo Boost Shades Gift Progress");
    ads->rewardedRewarded();
    EXPECT_EQ(gifts().IsAllReceived(), true);
    EXPECT_TRUE(Shown(panel->_unlockPanel));
    EXPECT_TRUE(closedAt.empty());
}

TEST_F(GiftPanelTest, BoostThatLeavesTheGiftLockedClosesLaterAndADeclineClosesAtOnce) {
    StartWith(Gift(Item("Cap"), UnlockType::UnlockToShop, 10, true, 20), CurrencyType::Coin, 50);
    Show();
    TakeOffer(panel->_boostPanel);
    ads->rewardedRewarded();
    // The step of 10 is added on showing and the boost of 20 after the video, which gives 30 from
    // a stored 0.
    EXPECT_EQ(gifts().Next().ReceiveProgress(), 30);
    EXPECT_TRUE(closedAt.empty());
    Seconds(2.1);
    EXPECT_EQ(closedAt.size(), 1u);

    closedAt.clear();
    // The catalogue is loaded directly because StartWith would write the progress back to 0. The
    // gift therefore goes on from 30, and showing it adds 10 to make the 40 below, with no boost
    // on top.
    LoadCatalogue(Catalogue("Outfits", {ForSale(Item("Cap"), CurrencyType::Coin, 50)},
                            {Gift(Item("Cap"), UnlockType::UnlockToShop, 10, true, 20)}));
    Frames(1);
    Show();
    ads->rewardedAvailable = false;
    TakeOffer(panel->_boostPanel);
    EXPECT_EQ(closedAt.size(), 1u) << "a video that is not ready closes the panel";
    EXPECT_EQ(gifts().Next().ReceiveProgress(), 40);
}

TEST_F(GiftPanelTest, WithEveryGiftReceivedThePanelClosesAtOnceWithoutTheBar) {
    auto gift = Gift(Item("Cap"), UnlockType::UnlockToShop, 10);
    // Marks the gift as received before the level loads, so there is no next gift when the panel
    // starts.
    world.prefs().SetInt("CapIsReceived", 1);
    StartWith(gift, CurrencyType::Coin, 50, 100);
    EXPECT_EQ(panel->NextGift(), nullptr);
    EXPECT_EQ(Label(), "") << "the bar is never initialised";
    Show();
    EXPECT_EQ(closedAt.size(), 1u);
    // The progress is still 100, so showing the panel added no step of 10. The default of -1 would
    // reveal a key that had gone missing.
    EXPECT_EQ(world.prefs().GetInt("CapReceiveProgress", -1), 100);
}

TEST_F(GiftPanelTest, WinRunsTheRewardThenTheGiftPanelThenTheNextSceneHandlersOfThatMoment) {
    StartWith(Gift(Item("Cap"), UnlockType::UnlockToShop, 20), CurrencyType::Coin, 50);
    auto& hub = Templates::Observer::Instance();
    std::vector<std::string> nextScene;
    // This handler belongs to the first level's hub. It must be absent from the final list,
    // because the win below is raised on the hub of the second level.
    hub.OnLoadNextScene.Add([&] { nextScene.push_back("before"); });
    hub.OnStartGame.Raise();
    hub.CallOnLoseLevel();
    EXPECT_FALSE(queue->_rewardMultiplierPanel->multiplierIndicator->gameObject().activeSelf());

    LoadCatalogue(Catalogue("Outfits", {ForSale(Item("Cap"), CurrencyType::Coin, 50)},
                            {Gift(Item("Cap"), UnlockType::UnlockToShop, 20)}));
    Frames(1);
    // The load builds a new hub, so the instance is fetched again and the earlier reference is not
    // used from here on.
    auto& newHub = Templates::Observer::Instance();
    newHub.OnLoadNextScene.Add([&] { nextScene.push_back("subscribed"); });
    newHub.OnStartGame.Raise();
    newHub.CallOnWinLevel();
    auto& reward = *queue->_rewardMultiplierPanel;
    // The win banner has the screen to itself for a moment before the reward opens.
    EXPECT_FALSE(reward.multiplierIndicator->gameObject().activeSelf());
    // The two waits bracket the opening: 0.1 s before the beat ends the reward is still hidden,
    // and 0.1 s after it the reward is open.
    Seconds(queue->winBeatSeconds - 0.1);
    EXPECT_FALSE(reward.multiplierIndicator->gameObject().activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(reward.multiplierIndicator->gameObject().activeSelf());
    EXPECT_FALSE(BodyShown()) << "the gift panel waits for the reward";
    reward.getRewardButton->onClick.Raise();
    // Closing the video without a reward finishes the reward panel at once, so the gift panel is
    // already open on the next lines with no frame run between.
    ads->rewardedClosed();
    EXPECT_EQ(Templates::PlayerWallet::Instance().GetCurrencyCurrentValue("Coin"), 125);
    EXPECT_TRUE(BodyShown());
    EXPECT_EQ(gifts().Next().ReceiveProgress(), 20);
    // Added while the gift panel is open, this handler must not be called: the queue works with
    // the handlers it found earlier, so only the one subscribed before the win runs.
    newHub.OnLoadNextScene.Add([&] { nextScene.push_back("too late"); });
    Seconds(2.1);
    EXPECT_EQ(nextScene, (std::vector<std::string>{"subscribed"}));
}

}  // namespace
