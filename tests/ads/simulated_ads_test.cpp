/*
 * Runs AdsManager over the simulated advert network, so loading, countdown and closing happen in
 * real time instead of being fired by the test. Load plants the provider, builds the scene and
 * subscribes two handlers that record how a rewarded video ended. Tests then let seconds pass,
 * because a video is not ready straight after loading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_manager.hpp"
#include "ads/ads_provider.hpp"
#include "ads/simulated_ads_impl.hpp"
#include "core/delay_handler.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/world/game_object.hpp"
#include "support/test_world.hpp"

namespace {

using Templates::Ads::AdsManager;
using Templates::Ads::SimulatedAdvert;

// The ads manager over the simulated network in a first scene, with a chosen fill rate.
class SimulatedAdsTest : public testing_support::TestWorld {
protected:
    // A fill rate of 1 lets the loads succeed and 0 makes them fail, which keeps the tests free of
    // chance. The factory copies the settings, as it stays in the world after this function has
    // returned.
    void Load(double fill = 1) {
        Templates::Ads::SimulatedAdsSettings settings;
        settings.fillRate = fill;
        world.Extension<Templates::Ads::AdsProviderChoice>().make = [settings](engine::World& w) {
            return std::unique_ptr<Templates::Ads::IAdsImpl>(
                std::make_unique<Templates::Ads::SimulatedAdsImpl>(w, settings));
        };
        LoadBuiltScene("First", [this](engine::Scene&) {
            world.CreateObject("Hub").AddComponent<Templates::DelayHandler>();
            manager = &world.CreateObject("Ads").AddComponent<AdsManager>();
            manager->interFreezeTime = 10;
        });
        // The advert screen is not built by the scene above but comes with the provider, so it can
        // be looked up only once the scene is loaded.
        advert = world.FindObjectOfType<SimulatedAdvert>();
        manager->ClearAdEvents();
        manager->onRewardedAdRewarded.Add([this] { outcomes.push_back("rewarded"); });
        manager->onRewardedAdFailedOrDiscarded.Add([this] { outcomes.push_back("discarded"); });
    }

    bool ScreenShown() const { return advert->screen->activeSelf(); }

    AdsManager* manager = nullptr;
    SimulatedAdvert* advert = nullptr;
    std::vector<std::string> outcomes;
};

TEST_F(SimulatedAdsTest, AWatchedVideoRewardsAfterItsCountdown) {
    Load();
    EXPECT_FALSE(manager->IsRewardedReady());
    Seconds(0.6);
    EXPECT_TRUE(manager->IsRewardedReady());
    EXPECT_TRUE(log->Contains("Rewarded ad available."));

    manager->ShowRewardedAd("CoinMultiplicator");
    EXPECT_TRUE(ScreenShown());
    EXPECT_EQ(advert->countdownText->text, "Reward in 3");
    // The advert plays in real time, whatever the game's time scale.
    world.time().SetTimeScale(0);
    // 1.1 of the 3 seconds are gone, and the 1.9 left are shown rounded up to 2. After 2 more
    // seconds the total of 3.1 is past the end.
    Seconds(1.1);
    EXPECT_EQ(advert->countdownText->text, "Reward in 2");
    Seconds(2.0);
    EXPECT_FALSE(ScreenShown());
    EXPECT_EQ(outcomes, std::vector<std::string>{"rewarded"});
    EXPECT_TRUE(manager->IsInterFreezed());
    // The next video loads by itself.
    EXPECT_FALSE(manager->IsRewardedReady());
    Seconds(0.6);
    EXPECT_TRUE(manager->IsRewardedReady());
}

// The close comes 1 second into a 3-second video. Waiting 3 more goes past the moment the reward
// would have been due, so a countdown that kept running would show up as a second outcome.
TEST_F(SimulatedAdsTest, ClosingEarlyReportsOnlyTheClose) {
    Load();
    Seconds(0.6);
    manager->ShowRewardedAd("Shop_Coins");
    Seconds(1);
    advert->closeButton->onClick.Raise();
    EXPECT_FALSE(ScreenShown());
    EXPECT_EQ(outcomes, std::vector<std::string>{"discarded"});
    Seconds(3);
    EXPECT_EQ(outcomes, std::vector<std::string>{"discarded"});
}

TEST_F(SimulatedAdsTest, AnUnfilledNetworkRefusesAndBacksOff) {
    Load(0);
    Seconds(0.6);
    EXPECT_FALSE(manager->IsRewardedReady());
    EXPECT_TRUE(log->Contains("Rewarded ad not available"));
    EXPECT_TRUE(log->Contains("Interstitial LOAD failed.Description = No fill "));
    EXPECT_TRUE(log->Contains("Banner LOAD failed.Description = No fill "));
    // The first load has failed by 0.6 seconds. Its retry waits 2 seconds and has failed too by
    // 3.2, while the next one, 4 seconds further on, is still to come.
    EXPECT_EQ(manager->InterRetryAttempt(), 1);
    Seconds(2.6);
    EXPECT_EQ(manager->InterRetryAttempt(), 2);

    manager->ShowRewardedAd("Shop_Coins");
    EXPECT_EQ(outcomes, std::vector<std::string>{"discarded"});
    EXPECT_FALSE(ScreenShown());
}

// The provider is told the player's consent, and its advert screen says which it was.
TEST_F(SimulatedAdsTest, TheAdvertScreenShowsWhetherConsentWasGiven) {
    Load();
    Seconds(0.6);
    for (const bool consent : {true, false}) {
        // Set before the show, so that the screen opens with this pass's answer.
        manager->Impl().HasUserConsent = consent;
        manager->ShowRewardedAd("CoinMultiplicator");
        ASSERT_TRUE(ScreenShown());
        EXPECT_EQ(advert->consentGivenLine->activeSelf(), consent);
        EXPECT_EQ(advert->consentNotGivenLine->activeSelf(), !consent);
        advert->CloseEarly();
        // Closing uses up the video, and the next pass needs another. The assertion stops the test
        // here if none has loaded in time.
        Seconds(2.6);
        ASSERT_TRUE(manager->IsRewardedReady());
    }
}

}  // namespace
