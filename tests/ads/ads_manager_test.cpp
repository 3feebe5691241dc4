/*
 * Drives AdsManager through a scripted provider and checks what it asks for, which handlers it
 * runs and what it logs. The fixture plants a provider factory in the world, and Load builds a
 * scene whose manager takes its provider from there. A test then fires the provider's events by
 * hand and compares three records: the provider's calls, the handlers that ran and the log. Load
 * has to come first, since the manager and provider pointers are null until then, and it adds its
 * own entries to the calls, so tests that count from a later point clear them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/ads_dummy_impl.hpp"
#include "ads/ads_manager.hpp"
#include "ads/ads_provider.hpp"
#include "ads/scripted_ads.hpp"
#include "core/delay_handler.hpp"
#include "core/observer.hpp"
#include "levels/level_manager.hpp"
#include "support/test_world.hpp"

namespace {

using Templates::Ads::AdsManager;
using Templates::LevelManagement::LevelManager;

// A first scene with the hub, delayed calls, a level manager and the ads manager over a scripted
// provider; the test records which of the three callback lists ran.
class AdsManagerTest : public testing_support::TestWorld {
protected:
    // The factory is in place before a scene exists, because the manager asks for its provider
    // while it starts. The manager ends up owning the provider; the fixture keeps a plain pointer
    // that the next Load overwrites.
    AdsManagerTest() {
        world.Extension<Templates::Ads::AdsProviderChoice>().make = [this](engine::World&) {
            auto made = std::make_unique<ads_testing::ScriptedAds>(calls);
            // Taken before the move below, which leaves the local pointer empty.
            ads = made.get();
            return std::unique_ptr<Templates::Ads::IAdsImpl>(std::move(made));
        };
    }

    // A fresh first scene with a fresh manager; an earlier one kept across loads goes first.
    void Load() {
        // The manager survives scene loads, so loading another scene would not remove it. It is
        // destroyed by hand, with a frame to finish, before its successor is created.
        if (manager != nullptr) {
            world.Destroy(manager->gameObject());
            Frames(1);
        }
        LoadBuiltScene("First", [this](engine::Scene&) {
            engine::GameObject& hub = world.CreateObject("Hub");
            hub.AddComponent<Templates::Observer>();
            hub.AddComponent<Templates::DelayHandler>();
            auto& levels = hub.AddComponent<LevelManager>();
            levels.levelsQueue = std::make_shared<Templates::LevelManagement::LevelsQueue>();
            manager = &world.CreateObject("Ads").AddComponent<AdsManager>();
            // The tests below count on these two values: a freeze lasts 30 seconds, and level 2 is
            // the first that may show an interstitial.
            manager->interFreezeTime = 30;
            manager->minLevelToShowInter = 2;
        });
    }

    // Subscribes one recording handler to each of the three lists.
    void SubscribeAll() {
        manager->onInterAdShowedOrFailed.Add([this] { ran.push_back("inter"); });
        manager->onRewardedAdFailedOrDiscarded.Add([this] { ran.push_back("failed"); });
        manager->onRewardedAdRewarded.Add([this] { ran.push_back("rewarded"); });
    }

    // Sums the three lists, so one SubscribeAll on empty lists gives 3 and a full clear gives 0.
    std::size_t Subscribed() const {
        return manager->onInterAdShowedOrFailed.Count() +
               manager->onRewardedAdFailedOrDiscarded.Count() +
               manager->onRewardedAdRewarded.Count();
    }

    std::vector<std::string> calls;
    std::vector<std::string> ran;
    ads_testing::ScriptedAds* ads = nullptr;
    AdsManager* manager = nullptr;
};

// Subscribing comes before Initialize, so an event raised during initialisation would already find
// its handler.
TEST_F(AdsManagerTest, CreationSubscribesThenInitialisesAndLoads) {
    Load();
    EXPECT_EQ(calls, (std::vector<std::string>{"SubscribeRewarded", "SubscribeBanner",
                                               "SubscribeInterstitial", "Initialize", "LoadBanner",
                                               "LoadInterstitial"}));
}

// The stored text is neither a yes nor a no, yet it turns the adverts off. Rewarded videos stay
// subscribed, while banner and interstitial are neither subscribed nor loaded.
TEST_F(AdsManagerTest, DisabledAdsSubscribeOnlyRewardedAndLoadNothing) {
    world.prefs().SetString("IsAdsEnabled", "anything");
    Load();
    EXPECT_EQ(calls, (std::vector<std::string>{"SubscribeRewarded", "Initialize"}));
    EXPECT_FALSE(manager->AdsEnabled());
}

TEST_F(AdsManagerTest, TheManagerOutlivesSceneLoads) {
    Load();
    LoadBuiltScene("Level", [this](engine::Scene&) {
        world.CreateObject("Hub").AddComponent<Templates::DelayHandler>();
    });
    EXPECT_EQ(&AdsManager::Instance(), manager);
}

// One row of the table: the state to set up, then the log lines expected in order, whether the
// provider is told to show, and whether it is told to load again.
struct InterCase {
    const char* name;
    bool available;
    int level;
    bool frozen;
    bool disabled;
    std::vector<std::string> lines;
    bool shows;
    bool loads;
};

// Walks the refusals of ShowInterstitialAd. A missing advert or a low level also asks for a new
// load, while a freeze or disabled adverts do not. With both of the latter in force, both lines
// are logged, freeze first.
TEST_F(AdsManagerTest, InterstitialDecisionTable) {
    const std::vector<InterCase> cases = {
        {"not available", false, 5, false, false, {"INTERSTITIAL AD NOT AVAILABLE"}, false, true},
        {"level too low", true, 1, false, false, {"CAN NOT SHOW INTERSTITIAL AD"}, false, true},
        {"shows", true, 2, false, false, {"SHOW INTERSTITIAL AD"}, true, false},
        {"frozen",
         true,
         3,
         true,
         false,
         {"INTERSTITIAL AD FREEZED (freeze time == 30)"},
         false,
         false},
        {"disabled", true, 3, false, true, {"INTERSTITIAL AD DISABLED"}, false, false},
        {"frozen and disabled",
         true,
         3,
         true,
         true,
         {"INTERSTITIAL AD FREEZED (freeze time == 30)", "INTERSTITIAL AD DISABLED"},
         false,
         false},
    };
    for (const InterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Done before Load, because a new manager reads the stored advert setting; a value left by
        // an earlier row would carry over.
        world.prefs().DeleteAll();
        world.prefs().SetInt("CurrentDisplayLevelNumber", c.level);
        calls.clear();
        ran.clear();
        Load();
        ads->interstitialAvailable = c.available;
        // A reward starts the freeze, so the row is frozen without any advert being shown.
        if (c.frozen) {
            ads->rewardedRewarded();
        }
        if (c.disabled) {
            manager->DisableInterAndBannerAds();
        }
        LevelManager::Instance();
        // Loading, freezing and disabling leave handlers, calls and log lines of their own. They
        // are wiped here so that the checks see the effects of ShowInterstitialAd alone.
        manager->ClearAdEvents();
        calls.clear();
        ran.clear();
        log->Clear();
        SubscribeAll();
        manager->ShowInterstitialAd();

        std::vector<std::string> info = log->Texts(engine::LogLevel::Info);
        EXPECT_EQ(info, c.lines);
        std::vector<std::string> expectedCalls;
        if (c.shows) {
            expectedCalls.push_back("ShowInterstitial");
        }
        if (c.loads) {
            expectedCalls.push_back("LoadInterstitial");
        }
        EXPECT_EQ(calls, expectedCalls);
        // A refusal runs the interstitial list at once and empties all three, rewarded ones too.
        if (c.shows) {
            // After a show the handlers wait for the provider's closed or failed event, which the
            // script does not raise here, so all three are still subscribed.
            EXPECT_TRUE(ran.empty());
            EXPECT_EQ(Subscribed(), 3u);
        } else {
            EXPECT_EQ(ran, std::vector<std::string>{"inter"});
            EXPECT_EQ(Subscribed(), 0u);
        }
    }
}

// Whichever outcome comes first decides: it runs its own list and empties the three, so a second
// event for the same video has no handler left to run.
TEST_F(AdsManagerTest, RewardedOutcomesRunOneListAndEmptyAll) {
    Load();
    SubscribeAll();
    manager->ShowRewardedAd("CoinMultiplicator");
    EXPECT_EQ(calls.back(), "ShowRewardedVideo CoinMultiplicator");
    EXPECT_TRUE(log->Contains("SHOW REWARDED VIDEO AD"));
    EXPECT_TRUE(ran.empty());

    // The reward comes first, so the close that follows finds nothing to run.
    ads->rewardedRewarded();
    ads->rewardedClosed();
    EXPECT_EQ(ran, std::vector<std::string>{"rewarded"});
    EXPECT_EQ(Subscribed(), 0u);
    EXPECT_TRUE(log->Contains("onRewardedAdRewarded"));
    EXPECT_FALSE(log->Contains("onRewardedAdFailedOrDiscarded"));
    EXPECT_TRUE(manager->IsInterFreezed());

    // The same two events in reverse order: the close runs the failed list, and the late reward
    // finds nothing.
    ran.clear();
    SubscribeAll();
    ads->rewardedClosed();
    ads->rewardedRewarded();
    EXPECT_EQ(ran, std::vector<std::string>{"failed"});

    ran.clear();
    SubscribeAll();
    // A video that could not be shown ends in the same list as one closed early. The space at the
    // end of the logged text is part of the message.
    ads->rewardedShowFailed("no fill");
    EXPECT_EQ(ran, std::vector<std::string>{"failed"});
    EXPECT_TRUE(log->Contains("Rewarded video SHOW failed.Description = no fill "));
}

TEST_F(AdsManagerTest, RewardedNotReadyRefusesAtOnce) {
    Load();
    ads->rewardedAvailable = false;
    SubscribeAll();
    manager->ShowRewardedAd("Shop_Coins");
    EXPECT_EQ(ran, std::vector<std::string>{"failed"});
    EXPECT_TRUE(log->Contains("REWARDED VIDEO AD NOT READY"));
    // The last call is still one made by Load, which shows that the refusal never reached the
    // provider.
    EXPECT_NE(calls.back(), "ShowRewardedVideo Shop_Coins");
}

// The list is emptied after its handlers have run, so one added during the run is wiped with the
// rest. The second reward therefore records nothing.
TEST_F(AdsManagerTest, AHandlerThatSubscribesAgainWhileRunningLosesIt) {
    Load();
    manager->onRewardedAdRewarded.Add(
        [this] { manager->onRewardedAdRewarded.Add([this] { ran.push_back("again"); }); });
    ads->rewardedRewarded();
    EXPECT_EQ(manager->onRewardedAdRewarded.Count(), 0u);
    ads->rewardedRewarded();
    EXPECT_TRUE(ran.empty());
}

TEST_F(AdsManagerTest, LoadFailuresBackOffUpToSixtyFourSeconds) {
    Load();
    // Each failure is answered at once, so the retries follow one another.
    std::vector<double> retryTimes;
    // Set at each failure, so every measured wait starts from the latest one.
    double failedAt = 0;
    auto fail = [&] {
        failedAt = world.time().realTime();
        ads->interLoadFailed("timeout");
    };
    fail();
    // Steps one frame at a time until seven retries are seen. A longer call list ending in a load
    // means that a retry has just fired, and it is failed in that same frame.
    while (retryTimes.size() < 7) {
        std::size_t before = calls.size();
        Frames(1);
        if (calls.size() > before && calls.back() == "LoadInterstitial") {
            retryTimes.push_back(world.time().realTime() - failedAt);
            fail();
        }
    }
    // The wait doubles from 2 seconds and stops growing at 64: the sixth failure reaches 64 and
    // the seventh stays there.
    const std::vector<double> expected = {2, 4, 8, 16, 32, 64, 64};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // A retry can be noticed only at a frame boundary, so it may appear up to one frame, 1/60
        // of a second, late.
        EXPECT_NEAR(retryTimes[i], expected[i], 1.0 / 60 + 1e-6) << i;
    }
    // One failure before the loop and seven inside it make 8; the cap limits the wait, not the
    // count.
    EXPECT_EQ(manager->InterRetryAttempt(), 8);
    EXPECT_TRUE(log->Contains("Interstitial LOAD failed.Description = timeout "));

    // A ready event starts the sequence again.
    ads->interReady();
    EXPECT_EQ(manager->InterRetryAttempt(), 0);
    fail();
    auto loads = [&] { return std::count(calls.begin(), calls.end(), "LoadInterstitial"); };
    // Back at the first step, the wait is 2 seconds: nothing at 1.9, one load by 2.1. The
    // 64-second wait from the eighth failure cannot fall due within that span.
    const auto before = loads();
    Seconds(1.9);
    EXPECT_EQ(loads(), before);
    Seconds(0.2);
    EXPECT_EQ(loads(), before + 1);
}

// Both failures schedule a retry 2 seconds ahead. The 3 seconds run after the manager is destroyed
// go past that point, and neither a call nor an error may appear.
TEST_F(AdsManagerTest, ARetryWaitingForADestroyedManagerNeverRuns) {
    Load();
    ads->interLoadFailed("timeout");
    ads->bannerLoadFailed("timeout");
    world.Destroy(manager->gameObject());
    manager = nullptr;
    Frames(1);
    const std::size_t before = calls.size();
    Seconds(3);
    EXPECT_EQ(calls.size(), before);
    EXPECT_TRUE(Errors().empty());
}

// The seven failures come at one moment, so their waits of 2, 4, 8, 16, 32, 64 and 64 seconds run
// side by side. At 63 seconds five have fired, and just after 64 the last two follow. The closed
// interstitial in between leaves the banner's count at 7.
TEST_F(AdsManagerTest, BannerFailuresAreNeverReset) {
    Load();
    for (int i = 0; i < 7; ++i) {
        ads->bannerLoadFailed("x");
    }
    ads->interClosed();
    EXPECT_EQ(manager->BannerRetryAttempt(), 7);
    calls.clear();
    Seconds(63);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "LoadBanner"), 5);
    Seconds(1.1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "LoadBanner"), 7);
}

// The first freeze would end at 30 seconds, but the reward at 20 moves the end to 50. It is thus
// still on at 40 and over at 50.1.
TEST_F(AdsManagerTest, ANewFreezeTriggerRestartsTheFullTime) {
    Load();
    ads->interClosed();
    EXPECT_TRUE(manager->IsInterFreezed());
    Seconds(20);
    ads->rewardedRewarded();
    Seconds(20);
    EXPECT_TRUE(manager->IsInterFreezed());
    Seconds(10.1);
    EXPECT_FALSE(manager->IsInterFreezed());
}

// Two failures bring the count to 2, and a close resets it just as a ready event does.
TEST_F(AdsManagerTest, AClosedInterstitialStartsTheRetriesOver) {
    Load();
    ads->interLoadFailed("timeout");
    ads->interLoadFailed("timeout");
    ASSERT_EQ(manager->InterRetryAttempt(), 2);
    ads->interClosed();
    EXPECT_EQ(manager->InterRetryAttempt(), 0);
}

// At a tenth of normal speed, 30 seconds of game time would take 300 real ones, so a freeze that
// is over by 30.1 cannot be following game time.
TEST_F(AdsManagerTest, TheFreezeRunsOnRealTimeWhateverTheTimeScale) {
    Load();
    world.time().SetTimeScale(0.1f);
    ads->interClosed();
    Seconds(29.9);
    EXPECT_TRUE(manager->IsInterFreezed());
    Seconds(0.2);
    EXPECT_FALSE(manager->IsInterFreezed());
}

TEST_F(AdsManagerTest, TheFreezeLineShowsSevenSignificantDigits) {
    // Seven digits round 1234567.8 to 1234568. The eight-digit value no longer fits and switches
    // to an exponent.
    const std::vector<std::pair<float, std::string>> table = {
        {1234567.8f, "1234568"}, {2.5f, "2.5"}, {0.1f, "0.1"}, {12345678.0f, "1.234568E+07"}};
    for (const auto& [freeze, shown] : table) {
        world.prefs().SetInt("CurrentDisplayLevelNumber", 3);
        Load();
        // Set after Load, which puts its own 30 there. No frame runs between the close and the
        // show, so even a freeze of 0.1 seconds is still on.
        manager->interFreezeTime = freeze;
        ads->interstitialAvailable = true;
        ads->interClosed();
        log->Clear();
        manager->ShowInterstitialAd();
        EXPECT_TRUE(log->Contains("INTERSTITIAL AD FREEZED (freeze time == " + shown + ")"))
            << shown;
    }
}

// A failed display and a close both run the interstitial list, but only the close, where an advert
// was really seen, starts the freeze.
TEST_F(AdsManagerTest, InterstitialEventsReloadAndReport) {
    Load();
    SubscribeAll();
    calls.clear();
    ads->interDisplayFailed("broken");
    EXPECT_EQ(ran, std::vector<std::string>{"inter"});
    EXPECT_EQ(calls, std::vector<std::string>{"LoadInterstitial"});
    EXPECT_TRUE(log->Contains("Interstitial SHOW failed.Description = broken "));
    EXPECT_FALSE(manager->IsInterFreezed());

    ran.clear();
    SubscribeAll();
    ads->interClosed();
    EXPECT_EQ(ran, std::vector<std::string>{"inter"});
    EXPECT_TRUE(log->Contains("Interstitial ad showed."));
    EXPECT_TRUE(manager->IsInterFreezed());
}

TEST_F(AdsManagerTest, WithTheDummyProviderARewardedFlowWaits) {
    // Without a factory the manager falls back on the dummy provider, which reports a rewarded
    // video as ready but raises no outcome once it is shown.
    world.Extension<Templates::Ads::AdsProviderChoice>().make = nullptr;
    Load();
    EXPECT_TRUE(manager->IsRewardedReady());
    SubscribeAll();
    manager->ShowRewardedAd("Shop_Coins");
    EXPECT_TRUE(log->Contains("SHOW REWARDED VIDEO AD"));
    Seconds(5);
    EXPECT_TRUE(ran.empty());
    // SubscribeAll accounts for three of these; the other three are not the test's own.
    // ClearAdEvents removes both sorts without running them.
    EXPECT_EQ(Subscribed(), 3u + 3u);
    manager->ClearAdEvents();
    EXPECT_EQ(Subscribed(), 0u);
    EXPECT_TRUE(ran.empty());
}

}  // namespace
