/*
 * Puts a shop of two pages in front of a viewer and checks what a player would see after opening,
 * closing, tab clicks, item clicks and the end of a level. The tests read visibility from the
 * viewer's own objects and from the page records in built, while item state comes from the shop
 * itself. Several checks depend on order, because the viewer's mark for new items is renewed at
 * particular moments and not as soon as an item changes.
 */
#include <gtest/gtest.h>

#include "items/shop_ui/shop_page_world.hpp"

namespace {

using namespace items_testing;

// Two pages, outfits and floors, each with one item on offer and one locked.
class ShopViewerTest : public ShopPageWorld {
protected:
    // Cap and Wood pass true and are on offer, while Crown and Neon leave the flag out and start
    // locked, so a test can turn them fresh with UnlockToShop.
    void StartTwoPages() {
        pages = {Catalogue("Outfits", {ForSale(Item("Cap"), CurrencyType::Coin, 50, true),
                                       ForSale(Item("Crown"), CurrencyType::Coin, 90)}),
                 Catalogue("Floors", {ForSale(Item("Wood"), CurrencyType::Coin, 20, true),
                                      ForSale(Item("Neon"), CurrencyType::Coin, 70)})};
        Start();
    }
    bool MarkShown() { return Shown(viewer->newItemIndicator); }
    // The indexes follow the order of the lists in StartTwoPages: page 0 is Outfits and its second
    // item is Crown.
    ShopItemButton& CrownButton() { return *built[0].buttons[1]; }
};

TEST_F(ShopViewerTest, OpeningAndClosingToggleTheWindowAndTheOpenButton) {
    StartTwoPages();
    OpenShop();
    EXPECT_TRUE(Shown(viewer->container));
    EXPECT_FALSE(Shown(viewer->open->gameObject()));
    CloseShop();
    EXPECT_FALSE(Shown(viewer->container));
    EXPECT_TRUE(Shown(viewer->open->gameObject()));
}

TEST_F(ShopViewerTest, NewItemsMarkFollowsFreshItemsAtStartClosingAndWalletChanges) {
    StartTwoPages();
    EXPECT_FALSE(MarkShown());
    shop().GetItem("Crown").UnlockToShop();
    EXPECT_FALSE(MarkShown()) << "nothing asked yet";
    Templates::PlayerWallet::Instance().IncreaseCurrency("Coin", 5);
    EXPECT_TRUE(MarkShown()) << "a wallet change asks every page";
    EXPECT_TRUE(Shown(CrownButton().isNewItemImage)) << "and refreshes them while closed";

    OpenShop();
    // Clicking the fresh item uses up its freshness, yet the viewer's mark is expected to stay
    // until CloseShop.
    Click(CrownButton());
    EXPECT_FALSE(shop().GetItem("Crown").IsFreshInShop());
    EXPECT_FALSE(Shown(CrownButton().isNewItemImage)) << "the item's own mark goes at once";
    EXPECT_TRUE(MarkShown()) << "the viewer's mark waits for the closing";
    CloseShop();
    EXPECT_FALSE(MarkShown());

    // Crown is no longer fresh by now, so Neon on the second page must be what brings the mark
    // back after the reload.
    shop().GetItem("Neon").UnlockToShop();
    LoadCatalogue({});
    Frames(1);
    EXPECT_TRUE(MarkShown()) << "a fresh item of any page shows the mark at start";
}

TEST_F(ShopViewerTest, TabClickSelectsItsPageAndDrawsItOnTop) {
    StartTwoPages();
    OpenShop();
    // The second round clicks a tab that is already selected, which must leave it selected.
    for (int repeat = 0; repeat < 2; ++repeat) {
        Click(*built[0].tabButton->button);
        EXPECT_TRUE(Shown(built[0].tabButton->selectedImage));
        EXPECT_FALSE(Shown(built[1].tabButton->selectedImage));
    }
    engine::Transform& outfits = built[0].tab->transform();
    // The last sibling is drawn over the others, so the chosen tab must hold index childCount - 1.
    EXPECT_EQ(outfits.GetSiblingIndex(), outfits.parent()->childCount() - 1);
    Click(*built[1].tabButton->button);
    EXPECT_FALSE(Shown(built[0].tabButton->selectedImage));
    EXPECT_TRUE(Shown(built[1].tabButton->selectedImage));
    EXPECT_LT(outfits.GetSiblingIndex(), built[1].tab->transform().GetSiblingIndex());
}

TEST_F(ShopViewerTest, TabButtonWithoutItsPageIsANullReference) {
    StartTwoPages();
    OpenShop();
    // Selecting page 0 first gives a known state to compare with after the failed click.
    Click(*built[0].tabButton->button);
    built[1].tabButton->tabToOpen = nullptr;
    // The error is caught by hand because its text is checked as well as its type.
    try {
        Click(*built[1].tabButton->button);
        FAIL() << "expected an error";
    } catch (const engine::NullReferenceError& error) {
        EXPECT_STREQ(error.what(), "Reference to shop tab in tab button is null.");
    }
    EXPECT_TRUE(Shown(built[0].tabButton->selectedImage)) << "no tab changes";
    EXPECT_FALSE(Shown(built[1].tabButton->selectedImage));
}

TEST_F(ShopViewerTest, WinOrLossHidesTheWholeShopForTheRestOfTheLevel) {
    for (bool won : {true, false}) {
        StartTwoPages();
        auto& hub = Templates::Observer::Instance();
        won ? hub.CallOnWinLevel() : hub.CallOnLoseLevel();
        EXPECT_FALSE(viewer->gameObject().activeSelf());
        // Two further frames show that no later update switches the viewer back on.
        Frames(2);
        EXPECT_FALSE(viewer->gameObject().activeSelf());
    }
}

}  // namespace
