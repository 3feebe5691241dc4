/*
 * Plays through a shop page by raising clicks and video rewards, then checks the widgets, the
 * wallet, the stored item state and the event log. Tests set fields such as coins or pages first,
 * because the level copies them while it is built, and then call StartPage or Start. From there a
 * click on an item button selects it, and the buy or equip button acts on that selection. The gem
 * counter tests reuse the page and add a counter through extraObjects.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/text.hpp"
#include "items/shop_ui/gem_counter.hpp"
#include "items/shop_ui/shop_page_world.hpp"

namespace {

using namespace items_testing;

// One page of outfits: one usable by default, a coin item on offer, a locked coin item, a video
// item of three videos, a gem item and a video item of one video.
class ShopPageTest : public ShopPageWorld {
protected:
    // Fills pages itself, so a test that wants other items has to set pages and call Start
    // directly. Passing false leaves the window closed.
    void StartPage(bool open = true) {
        pages = {Catalogue("Outfits", {ForSale(Item("Classic", true), CurrencyType::Coin, 0),
                                       ForSale(Item("Cap"), CurrencyType::Coin, 50, true),
                                       ForSale(Item("Crown"), CurrencyType::Coin, 90),
                                       ForSale(Item("Shades"), CurrencyType::Video, 3, true),
                                       ForSale(Item("Star"), CurrencyType::Gem, 5, true),
                                       ForSale(Item("Halo"), CurrencyType::Video, 1, true)})};
        Start();
        if (open) {
            OpenShop();
        }
    }
    // The one page these tests build; it exists only after the level has started.
    PageWidgets& page() { return built.front(); }
    // Looks for an object carrying the item's name. BuildItemButton calls the objects "Item 0" and
    // so on, so this works once the page has renamed them after their items. Throwing makes a
    // misspelt name fail at once instead of through a null pointer.
    ShopItemButton& Button(const std::string& name) {
        for (ShopItemButton* button : page().buttons) {
            if (button->gameObject().name() == name) {
                return *button;
            }
        }
        throw std::runtime_error("no button " + name);
    }
    bool BuyShown() { return Shown(page().buy->gameObject()); }
    bool EquipShown() { return Shown(page().equip->gameObject()); }
    std::string BuyPrice() { return page().buy->_priceAmountText->text; }
    void ClickBuy() { Click(*page().buy->_button); }
};

TEST_F(ShopPageTest, CoinItemThePlayerCanPayIsBoughtThenEquipped) {
    // Enough for the Cap at 50, leaving 10 after the purchase.
    coins = 60;
    StartPage();
    Click(Button("Cap"));
    EXPECT_TRUE(BuyShown());
    EXPECT_FALSE(EquipShown());
    EXPECT_EQ(BuyPrice(), "50");
    EXPECT_EQ(page().buy->_priceAmountText->color, engine::Color::White());
    EXPECT_EQ(page().buy->buttonGroup->alpha, 1.0f);
    EXPECT_TRUE(page().buy->buttonGroup->interactable);
    EXPECT_TRUE(Shown(page().buy->_buyForBlock));
    EXPECT_FALSE(Shown(page().buy->_oneVideoBlock));
    EXPECT_EQ(Button("Cap")._priceAmountText->color, engine::Color::White());

    ClickBuy();
    EXPECT_EQ(Coins(), 10);
    EXPECT_TRUE(inventory().GetItem("Cap").IsUnlockedToUse());
    EXPECT_TRUE(log->Contains("OnBuyItem Cap"));
    // The same selection now offers equipping instead of buying, without another click on the
    // item.
    EXPECT_FALSE(BuyShown());
    EXPECT_TRUE(EquipShown());
    EXPECT_TRUE(Shown(Button("Cap").availableImage));
    EXPECT_FALSE(Shown(Button("Cap")._currencyImage));

    Click(*page().equip);
    EXPECT_TRUE(inventory().GetItem("Cap").IsEquipped());
    EXPECT_TRUE(log->Contains("OnEquipItem Cap"));
    EXPECT_FALSE(EquipShown());
    EXPECT_TRUE(Shown(Button("Cap").equippedImage));
    Click(Button("Cap"));
    EXPECT_FALSE(EquipShown()) << "the equipped item offers no equip button";
}

TEST_F(ShopPageTest, CoinItemBeyondTheWalletIsRedDimmedAndCannotBeBought) {
    // Ten short of the Cap's price of 50.
    coins = 40;
    StartPage();
    Click(Button("Cap"));
    EXPECT_EQ(page().buy->_priceAmountText->color, engine::Color::Red());
    EXPECT_EQ(Button("Cap")._priceAmountText->color, engine::Color::Red());
    EXPECT_EQ(page().buy->buttonGroup->alpha, 0.5f);
    EXPECT_FALSE(page().buy->buttonGroup->interactable);
    // Click raises the event whether or not the group is interactable, so this checks that the
    // purchase itself refuses and does not rely on the dimmed button.
    ClickBuy();
    EXPECT_EQ(Coins(), 40);
    EXPECT_FALSE(inventory().GetItem("Cap").IsUnlockedToUse());
}

TEST_F(ShopPageTest, VideoItemOfThreeVideosCountsDownToTheOneVideoLookThenUnlocks) {
    StartPage();
    Click(Button("Shades"));
    EXPECT_EQ(BuyPrice(), "3");
    EXPECT_TRUE(page().buy->buttonGroup->interactable) << "a video price is always payable";
    // Prices left after the first and second video; the third one, watched at price 1, unlocks the
    // item.
    const char* shown[] = {"2", "1"};
    for (const char* price : shown) {
        ClickBuy();
        // The placement is "UnlockItem" followed by the item's name.
        EXPECT_EQ(adCalls.back(), "ShowRewardedVideo UnlockItemShades");
        WatchVideo();
        EXPECT_EQ(shop().GetItem("Shades").PriceAmount(), std::stoi(price));
        EXPECT_TRUE(BuyShown());
        EXPECT_EQ(BuyPrice(), price);
    }
    // At a price of one the number gives way to the one-video block, and the item button drops its
    // price text as well.
    EXPECT_TRUE(Shown(page().buy->_oneVideoBlock));
    EXPECT_FALSE(Shown(page().buy->_buyForBlock));
    EXPECT_FALSE(Shown(Button("Shades")._priceAmountText));
    EXPECT_FALSE(inventory().GetItem("Shades").IsUnlockedToUse());
    ClickBuy();
    WatchVideo();
    EXPECT_TRUE(inventory().GetItem("Shades").IsUnlockedToUse());
    EXPECT_TRUE(log->Contains("OnBuyItem Shades"));
    EXPECT_TRUE(EquipShown());
}

TEST_F(ShopPageTest, DeclinedVideoLeavesThePriceAndALateRewardStillReachesItsItem) {
    StartPage();
    Click(Button("Halo"));
    EXPECT_TRUE(Shown(page().buy->_oneVideoBlock));
    ClickBuy();
    // Closing the video without a reward changes neither the price nor the lock.
    ads->rewardedClosed();
    EXPECT_EQ(shop().GetItem("Halo").PriceAmount(), 1);
    ClickBuy();
    // The selection moves to Cap while Halo's video is still outstanding. The reward must
    // therefore remember the item it was requested for and not read the current selection.
    Click(Button("Cap"));
    WatchVideo();
    EXPECT_TRUE(inventory().GetItem("Halo").IsUnlockedToUse()) << "the reward names its own item";
    EXPECT_FALSE(inventory().GetItem("Cap").IsUnlockedToUse());
}

TEST_F(ShopPageTest, EachOutstandingVideoRewardActsOnItsOwnItem) {
    StartPage();
    Click(Button("Shades"));
    ClickBuy();
    Click(Button("Halo"));
    ClickBuy();
    // A single reward call answers both requests: Shades goes from 3 to 2, and Halo, at a price of
    // 1, is unlocked.
    WatchVideo();
    EXPECT_EQ(shop().GetItem("Shades").PriceAmount(), 2);
    EXPECT_TRUE(inventory().GetItem("Halo").IsUnlockedToUse());
}

TEST_F(ShopPageTest, AVideoPriceAtTheSmallestIntegerStaysThereAndUnlocks) {
    StartPage();
    // Taking one from the smallest 32-bit integer would overflow, so the price must stay as it is.
    // Being no higher than one, it still lets the video unlock the item.
    shop().GetItem("Shades").SetPriceAmount(std::numeric_limits<std::int32_t>::min());
    Click(Button("Shades"));
    ClickBuy();
    WatchVideo();
    EXPECT_EQ(shop().GetItem("Shades").PriceAmount(), std::numeric_limits<std::int32_t>::min());
    EXPECT_TRUE(inventory().GetItem("Shades").IsUnlockedToUse());
}

TEST_F(ShopPageTest, GemPriceShowsButBuysNothing) {
    StartPage();
    Click(Button("Star"));
    EXPECT_TRUE(BuyShown());
    EXPECT_EQ(BuyPrice(), "5");
    // No gems have been earned here, so five cannot be paid. Comparing the count of ad calls shows
    // that the click does not fall back to a video either.
    const std::size_t calls = adCalls.size();
    ClickBuy();
    EXPECT_EQ(adCalls.size(), calls);
    EXPECT_FALSE(inventory().GetItem("Star").IsUnlockedToUse());
}

// The gem counter of the interface, beside the shop: its label shows the gems held.
class GemCounterTest : public ShopPageTest {
protected:
    // Sets only the callback; counter stays null until the scene is built. The label sits on the
    // counter's own object.
    GemCounterTest() {
        extraObjects = [this] {
            engine::GameObject& object = world.CreateObject("Gem Counter");
            counter = &object.AddComponent<GemCounter>();
            counter->_gemsText = &object.AddComponent<engine::Text>();
        };
    }
    std::string Label() { return counter->_gemsText->text; }
    bool CounterShown() { return counter->gameObject().activeSelf(); }
    // Goes through the wallet instance, so the level must have been started first.
    static void Earn(int gems) {
        Templates::PlayerWallet::Instance().IncreaseCurrency("Gem", gems);
    }

    GemCounter* counter = nullptr;
};

TEST_F(GemCounterTest, GemsEarnedBuyTheGemItemAndTheCounterFollows) {
    StartPage();
    ASSERT_TRUE(CounterShown());
    EXPECT_EQ(Label(), "0");
    Earn(7);
    EXPECT_EQ(Label(), "7");
    Click(Button("Star"));
    ClickBuy();
    EXPECT_TRUE(inventory().GetItem("Star").IsUnlockedToUse());
    // Seven earned less the price of five; the coins are not touched.
    EXPECT_EQ(Label(), "2");
    EXPECT_EQ(Coins(), 0);
}

TEST_F(GemCounterTest, HidesWhileNothingIsPricedInGems) {
    pages = {Catalogue("Outfits", {ForSale(Item("Classic", true), CurrencyType::Coin, 0),
                                   ForSale(Item("Shades"), CurrencyType::Video, 3, true)})};
    // Start and not StartPage, which would overwrite these pages with the ones that include a gem
    // item.
    Start();
    EXPECT_FALSE(CounterShown());
    Earn(3);
    // The label was never written, not even with "0", and earning gems does not change that.
    EXPECT_EQ(Label(), "");
    EXPECT_TRUE(Errors().empty());
}

// A counter inside a window is followed from outside it: the window's counter is what hides.
TEST_F(GemCounterTest, HidesTheCounterItFollowsAndNotItself) {
    // The capture copies the callback set by the constructor before the assignment replaces it.
    // Calling extraObjects from inside the lambda would call the lambda itself without end.
    extraObjects = [this, follow = extraObjects] {
        follow();
        engine::GameObject& inWindow = world.CreateObject("Window Gems");
        counter->_counter = &inWindow;
        // Replaces the label that the earlier callback assigned, so the text now lives in the
        // followed object.
        counter->_gemsText = &inWindow.AddComponent<engine::Text>();
    };
    pages = {Catalogue("Outfits", {ForSale(Item("Classic", true), CurrencyType::Coin, 0)})};
    Start();
    EXPECT_TRUE(CounterShown());
    EXPECT_FALSE(counter->_counter->activeSelf());
}

TEST_F(ShopPageTest, LockedItemIsPreviewedWithoutAnOffer) {
    StartPage();
    Click(Button("Crown"));
    EXPECT_TRUE(Shown(page().preview->gameObject()));
    EXPECT_EQ(page().preview->sprite, inventory().GetItem("Crown").Icon());
    EXPECT_TRUE(log->Contains("OnItemSelected Crown"));
    // Crown is neither usable nor on offer, so selecting it gives a preview and nothing to press.
    EXPECT_FALSE(BuyShown());
    EXPECT_FALSE(EquipShown());
    EXPECT_TRUE(Shown(Button("Crown")._lockedImage));
    EXPECT_FALSE(Shown(Button("Crown")._currencyImage));
    EXPECT_TRUE(Shown(Button("Crown").selectedImage));
    EXPECT_FALSE(Shown(Button("Cap").selectedImage));
}

TEST_F(ShopPageTest, EquipOnSelectEquipsAUsableItemAtOnce) {
    // Has to come before StartPage, since the tab receives its copy while the page is built.
    equipOnSelect = true;
    StartPage();
    Click(Button("Classic"));
    EXPECT_TRUE(inventory().GetItem("Classic").IsEquipped());
    EXPECT_FALSE(EquipShown());
}

TEST_F(ShopPageTest, ButtonsBeyondTheGroupStayHiddenAndEachShowsItsIcon) {
    buttonsPerPage = 8;
    StartPage();
    for (std::size_t i = 0; i < page().buttons.size(); ++i) {
        // Six items on eight buttons: indexes 0 to 5 show, 6 and 7 stay hidden.
        EXPECT_EQ(Shown(page().buttons[i]->gameObject()), i < 6) << i;
    }
    EXPECT_EQ(Button("Star").itemImage->sprite, inventory().GetItem("Star").Icon());
}

TEST_F(ShopPageTest, GroupLargerThanThePageStopsTheViewerStart) {
    buttonsPerPage = 4;
    // The window is not opened, because the start step that would prepare it stops with an error.
    // The error is collected by the world and read through Errors().
    StartPage(false);
    EXPECT_FALSE(Errors().empty());
    EXPECT_NE(Errors().front().find("._shopItemsGroup has 6 items but itemButtons has only 4 "
                                    "buttons"),
              std::string::npos)
        << Errors().front();
}

TEST_F(ShopPageTest, ReopeningRepeatsTheLastClickWithoutTheSelectionMark) {
    coins = 60;
    StartPage();
    Click(Button("Cap"));
    CloseShop();
    EXPECT_FALSE(Shown(Button("Cap").selectedImage));
    EXPECT_TRUE(BuyShown());
    // The window is closed, yet the raised click still buys the Cap for 50 of the 60 coins,
    // because the page keeps its last selection.
    Click(*page().buy->_button);
    EXPECT_TRUE(EquipShown());
    CloseShop();
    OpenShop();
    EXPECT_TRUE(EquipShown());
    // Reopening restores the equip offer for Cap but leaves the mark off, so the two are kept
    // apart.
    EXPECT_FALSE(Shown(Button("Cap").selectedImage));
}

}  // namespace
