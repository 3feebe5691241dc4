/*
 * Drives coin flights frame by frame and checks them through the wallet, the counter and the coin
 * pool. The first group calls SpawnMovingCoins directly and reads launches and landings from the
 * animator's child transforms, where coins stay after they land. The second group clicks a button
 * and then fires the ad provider's callbacks by hand, so a test decides when a reward arrives.
 * Load has to run first in both, because it sets the scene pointers the tests use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "economy/economy_scene.hpp"
#include "economy/get_money_for_video.hpp"
#include "engine/ui/button.hpp"

namespace {

using economy_testing::EconomyScene;

class CoinFlightTest : public EconomyScene {
protected:
};

// No frame is stepped between a change and the reading, so the counter has to follow within
// IncreaseCurrency itself. The gems show that another currency leaves the coin text alone.
TEST_F(CoinFlightTest, TheCounterFollowsTheWalletFromItsFirstFrame) {
    Load();
    EXPECT_EQ(Counter(), "100");
    wallet->IncreaseCurrency("Coin", 25);
    EXPECT_EQ(Counter(), "125");
    wallet->IncreaseCurrency("Gem", 3);
    EXPECT_EQ(Counter(), "125");
}

TEST_F(CoinFlightTest, CoinsLeaveOnePeriodApartAndReturnToTheirPool) {
    Load();
    // Coins made so far stay under the flight; one made later joins them, so launches are counted
    // by the coins spawned, read from the pool's holder and the flight's children.
    std::vector<double> launches;
    int seen = 0;
    // A period that frames of 1/60 s meet exactly; a float period such as 0.1 reads a hair longer
    // than six frames and each wait takes a seventh.
    animator->_spawnPeriod = 0.25f;
    // The life must outlast the launches, which span 4 * 0.25 = 1 s. A coin back before that would
    // be reused, and the child count would miss a launch. The last coin starts at 1 s and lands at
    // 2.5 s, which is the loop's 150 frames.
    animator->_lifeTime = 1.5f;
    const double begin = world.time().gameTime();
    animator->SpawnMovingCoins(start, icon);
    for (int frame = 0; frame < 150; ++frame) {
        // Read before the frame is stepped, so the first coin has to appear within
        // SpawnMovingCoins for its launch to count as time 0.
        int spawned = static_cast<int>(animator->transform().childCount());
        for (; seen < spawned; ++seen) {
            launches.push_back(world.time().gameTime() - begin);
        }
        Frames(1);
    }
    ASSERT_EQ(launches.size(), 5u);
    for (std::size_t i = 0; i < launches.size(); ++i) {
        EXPECT_NEAR(launches[i], 0.25 * static_cast<double>(i), 1e-6) << i;
    }
    EXPECT_EQ(CoinsInFlight(), 0);
    EXPECT_EQ(pooler->IdleObjects("CoinUI").size(), 5u);
    // A coin that landed lies at the icon.
    engine::Transform* landed = animator->transform().GetChild(0);
    EXPECT_NEAR(landed->position().x, 300, 0.5f);
    EXPECT_NEAR(landed->position().y, 600, 0.5f);
}

TEST_F(CoinFlightTest, NoCoinsMeansNoFlight) {
    Load();
    // Set after Load, whose build callback writes 5 into this field.
    animator->_coinsCount = 0;
    animator->SpawnMovingCoins(start, icon);
    Seconds(1);
    EXPECT_EQ(animator->transform().childCount(), 0u);
}

TEST_F(CoinFlightTest, TwoFlightsShareThePoolAndLaterCoinsAimAtTheMovedIcon) {
    Load();
    animator->SpawnMovingCoins(start, icon);
    animator->SpawnMovingCoins(start, icon);
    Frames(1);
    EXPECT_EQ(CoinsInFlight(), 2);
    Seconds(0.15);
    // About 0.17 s have passed, so two coins of each flight have left for the old place and the
    // later ones still have to launch.
    icon->SetPosition({-300, 600, 0});
    Seconds(1.0);
    // Ten coins were needed at most at once; every one is back in the one pool.
    EXPECT_EQ(pooler->IdleObjects("CoinUI").size(), animator->transform().childCount());
    EXPECT_LE(animator->transform().childCount(), 10u);
    int atOld = 0;
    int atNew = 0;
    for (engine::Transform* coin : animator->transform().children()) {
        atOld += std::abs(coin->position().x - 300) < 1 ? 1 : 0;
        atNew += std::abs(coin->position().x + 300) < 1 ? 1 : 0;
    }
    // Coins may have landed at either place, but together the two counts must cover every child,
    // so none stopped on the way.
    EXPECT_GT(atNew, 0);
    EXPECT_EQ(atOld + atNew, static_cast<int>(animator->transform().childCount()));
}

TEST_F(CoinFlightTest, AMissingPoolEndsTheFlightAtItsFirstCoin) {
    coinPool->prefab = nullptr;
    Load();
    // Clearing the list and initializing again leaves the pooler without a pool for the flight's
    // tag. The flight then logs one lookup failure and creates no coin.
    pooler->pools.clear();
    pooler->InitializePooler();
    animator->SpawnMovingCoins(start, icon);
    Frames(2);
    EXPECT_EQ(animator->transform().childCount(), 0u);
    EXPECT_EQ(Errors().front(), "Threse is no pool with pooltag == CoinUI");
}

// The coins-for-video button of a level, over the scripted provider.
class CoinsForVideoTest : public EconomyScene {
protected:
    CoinsForVideoTest() {
        // Must be assigned before Load, whose build callback runs it. The offer's fields are thus
        // filled while the scene is still being built.
        extraObjects = [this] {
            engine::GameObject& object = world.CreateObject("Coins For Video");
            button = &object.AddComponent<engine::Button>();
            offer = &object.AddComponent<Templates::UI::GetMoneyForVideo>();
            offer->button = button;
            offer->_moneyAmount = 40;
            offer->coinsMoveFrom = &object.transform();
        };
        Load();
    }

    engine::Button* button = nullptr;
    Templates::UI::GetMoneyForVideo* offer = nullptr;
};

TEST_F(CoinsForVideoTest, AWatchedVideoCreditsAndFliesTheCoins) {
    button->onClick.Raise();
    EXPECT_EQ(adCalls.back(), "ShowRewardedVideo Shop_Coins");
    ads->rewardedRewarded();
    EXPECT_EQ(wallet->GetCurrencyCurrentValue("Coin"), 140);
    EXPECT_EQ(Counter(), "140");
    // The first coin leaves within the reward callback, before any frame.
    EXPECT_EQ(CoinsInFlight(), 1);
    Seconds(1);
    EXPECT_EQ(pooler->IdleObjects("CoinUI").size(), 5u);
}

TEST_F(CoinsForVideoTest, AFailedOrUnreadyVideoGivesNothingAndTheButtonWorksAgain) {
    // Of the three clicks one is closed without a reward, one finds no video and one is rewarded.
    // Just one credit of 40 may arrive, so 180 would mean an earlier click was still pending.
    button->onClick.Raise();
    ads->rewardedClosed();
    ads->rewardedAvailable = false;
    button->onClick.Raise();
    EXPECT_EQ(wallet->GetCurrencyCurrentValue("Coin"), 100);
    ads->rewardedAvailable = true;
    button->onClick.Raise();
    ads->rewardedRewarded();
    EXPECT_EQ(wallet->GetCurrencyCurrentValue("Coin"), 140);
}

TEST_F(CoinsForVideoTest, ARewardAfterTheButtonsSceneHasGoneIsIgnored) {
    button->onClick.Raise();
    LoadBuiltScene("Other", [this](engine::Scene&) {
        world.CreateObject("Wallet").AddComponent<Templates::PlayerWallet>();
    });
    ads->rewardedRewarded();
    EXPECT_TRUE(Errors().empty());
    // Asks the instance because the fixture's wallet belonged to the replaced scene. The 100 coins
    // were an unsaved default and this wallet sets none, so it reads 0, while a credit that
    // slipped through would have been saved and would show here.
    EXPECT_EQ(Templates::PlayerWallet::Instance().GetCurrencyCurrentValue("Coin"), 0);
}

}  // namespace
