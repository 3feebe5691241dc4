/*
 * Pins how the wallet stores, changes and limits amounts. An amount lives in the preferences under
 * its currency name plus "Amount", so tests plant a start value there, change it through the
 * wallet and read it back from either side. Refused changes arrive as engine::Error, which Try
 * turns into text, while a listener counts the changes that went through. Each test starts with a
 * wallet whose default is 50 coins.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "economy/player_wallet.hpp"
#include "engine/base/errors.hpp"
#include "support/test_world.hpp"

namespace {

using Templates::PlayerWallet;

const std::string kVideoError =
    "If the price of the product is a video, then the required number of videos for the purchase "
    "of the product should automatically decrease after each viewing of the video for this "
    "product. Implemented in Universal Shop Tab.";

// The name goes in exactly as passed, so a shortage of "coin" and one of "Coin" give different
// texts.
std::string Shortage(const std::string& type) {
    return "Player has no " + type + " currency. Check currency with HasCurrency(type, amount).";
}

// A scene with a wallet of 50 starting coins and a listener that counts its change events.
class WalletTest : public testing_support::TestWorld {
protected:
    WalletTest() {
        LoadBuiltScene("Level", [this](engine::Scene&) {
            wallet = &world.CreateObject("Wallet").AddComponent<PlayerWallet>();
            wallet->defaultCoins = 50;
        });
        // Added after the scene has loaded, when the wallet exists, so the count starts at zero
        // for the test's own changes.
        wallet->OnCurrencyChanged.Add([this] { ++changes; });
    }

    // Runs a change and answers the error message it raised, if any.
    std::optional<std::string> Try(void (PlayerWallet::*change)(std::string_view, std::int32_t),
                                   const std::string& type, std::int32_t value) {
        // An empty answer means the change went through. Only engine::Error is caught, so any
        // other exception still fails the test, and the text is copied because the error ends with
        // its handler.
        try {
            (wallet->*change)(type, value);
        } catch (const engine::Error& error) {
            return std::string(error.what());
        }
        return std::nullopt;
    }

    PlayerWallet* wallet = nullptr;
    int changes = 0;
};

TEST_F(WalletTest, FreshInstallReadsDefaultsWithoutWritingThem) {
    EXPECT_EQ(wallet->GetCurrencyCurrentValue("Coin"), 50);
    EXPECT_EQ(wallet->GetCurrencyCurrentValue("Gem"), 0);
    // Reading must not save the default. The first change does save it with the change applied, 50
    // + 5 = 55, and the fallback of -1 would reveal a missing key.
    EXPECT_FALSE(world.prefs().HasKey("CoinAmount"));
    EXPECT_FALSE(world.prefs().HasKey("GemAmount"));
    wallet->IncreaseCurrency("Coin", 5);
    EXPECT_EQ(world.prefs().GetInt("CoinAmount", -1), 55);
}

// One change and its expected outcome. The value is passed with its sign, and shortage means the
// call must throw and leave the amount at start.
struct ChangeCase {
    const char* name;
    std::int32_t start;
    bool decrease;
    std::int32_t value;
    std::int32_t after;
    bool shortage;
};

// A change is refused when the result would fall below zero, whichever method asks: increasing 2
// by -3 would give -1, so 2 stays. Decreasing 0 by -4 gives 4. A change by zero still raises the
// event.
TEST_F(WalletTest, ChangesFollowTheShortageRule) {
    const std::vector<ChangeCase> cases = {
        {"spend all", 10, true, 10, 0, false},
        {"spend one too many", 10, true, 11, 10, true},
        {"negative increase beyond", 2, false, -3, 2, true},
        {"negative increase within", 5, false, -3, 2, false},
        {"negative decrease adds", 0, true, -4, 4, false},
        {"change by zero", 7, false, 0, 7, false},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Written past the wallet, so the wallet has to read the stored amount anew for each case.
        world.prefs().SetInt("CoinAmount", c.start);
        changes = 0;
        auto change =
            c.decrease ? &PlayerWallet::DecreaseCurrency : &PlayerWallet::IncreaseCurrency;
        std::optional<std::string> error = Try(change, "Coin", c.value);
        EXPECT_EQ(wallet->GetCurrencyCurrentValue("Coin"), c.after);
        if (c.shortage) {
            EXPECT_EQ(error, Shortage("Coin"));
            EXPECT_EQ(changes, 0);
        } else {
            EXPECT_EQ(error, std::nullopt);
            EXPECT_EQ(changes, 1);
        }
    }
}

// "Video" can be afforded at any tested amount though no amount is stored for it. Reading or
// changing it throws, raises no event and creates no key.
TEST_F(WalletTest, VideoIsAlwaysAffordableButNeverHeld) {
    for (std::int32_t amount : {0, 1, 1000000}) {
        EXPECT_TRUE(wallet->HasCurrency("Video", amount));
    }
    EXPECT_EQ(Try(&PlayerWallet::IncreaseCurrency, "Video", 1), kVideoError);
    EXPECT_EQ(Try(&PlayerWallet::DecreaseCurrency, "Video", 1), kVideoError);
    EXPECT_THROW(wallet->GetCurrencyCurrentValue("Video"), engine::Error);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(world.prefs().HasKey("VideoAmount"));
}

TEST_F(WalletTest, UnknownAndLowerCaseNamesAreCurrenciesOfTheirOwn) {
    // A name without a stored amount counts as 0, which covers a price of 0 but not of 1.
    EXPECT_TRUE(wallet->HasCurrency("Star", 0));
    EXPECT_FALSE(wallet->HasCurrency("Star", 1));
    wallet->IncreaseCurrency("Star", 5);
    EXPECT_EQ(world.prefs().GetInt("StarAmount", -1), 5);

    EXPECT_EQ(wallet->GetCurrencyCurrentValue("coin"), 0);
    wallet->IncreaseCurrency("coin", 3);
    EXPECT_EQ(wallet->GetCurrencyCurrentValue("coin"), 3);
    EXPECT_EQ(wallet->GetCurrencyCurrentValue("Coin"), 50);
    EXPECT_EQ(Try(&PlayerWallet::DecreaseCurrency, "coin", 4), Shortage("coin"));
}

TEST_F(WalletTest, ListenerSeesTheNewAmountAndANewSceneSeesItToo) {
    std::vector<std::int32_t> seen;
    // The listener reads the wallet during the event, so it would see 50 if the event came before
    // the new amount was in place.
    wallet->OnCurrencyChanged.Add([&] { seen.push_back(wallet->GetCurrencyCurrentValue("Coin")); });
    wallet->IncreaseCurrency("Coin", 25);
    EXPECT_EQ(seen, std::vector<std::int32_t>{75});

    LoadBuiltScene("Next", [this](engine::Scene&) {
        wallet = &world.CreateObject("Wallet").AddComponent<PlayerWallet>();
        wallet->defaultCoins = 50;
    });
    // The stored 75 wins over the new wallet's default of 50.
    EXPECT_EQ(wallet->GetCurrencyCurrentValue("Coin"), 75);
}

TEST_F(WalletTest, AmountsStopAtTheIntegerLimits) {
    // 2147483600 + 1000 passes the largest 32-bit value, so the amount must stop at 2147483647
    // instead of wrapping to a negative one.
    world.prefs().SetInt("CoinAmount", 2147483600);
    wallet->IncreaseCurrency("Coin", 1000);
    EXPECT_EQ(wallet->GetCurrencyCurrentValue("Coin"), 2147483647);

    // Taking away the smallest amount adds its size, which stops at the top as well.
    world.prefs().SetInt("CoinAmount", 5);
    // The smallest value, -2147483648, has no positive counterpart in 32 bits. The sum 5 +
    // 2147483648 therefore needs a wider type before it is cut to the limit.
    wallet->DecreaseCurrency("Coin", std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(wallet->GetCurrencyCurrentValue("Coin"), 2147483647);
}

}  // namespace
