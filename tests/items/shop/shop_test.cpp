/*
 * Checks the shop's own view of an item: whether it is on offer, whether it is marked new, what it
 * costs and which sprite its currency has. Tests load a Catalogue, act through shop() and, where
 * storage matters, load again to compare stored values with declared ones. Error cases pin down
 * which exception a bad name, group or catalogue raises.
 */
#include <gtest/gtest.h>

#include "items/items_world.hpp"

namespace {

using namespace items_testing;

// Adds nothing to the fixture; it gives the tests a suite name of their own.
class ShopTest : public ItemsWorld {};

TEST_F(ShopTest, ItemUsableByDefaultIsOfferedByDefaultAndNeverMarkedNew) {
    LoadCatalogue(Catalogue{"Outfits",
                            {ForSale(Item("Classic", true), CurrencyType::Coin, 0),
                             ForSale(Item("Cap"), CurrencyType::Coin, 30, true),
                             ForSale(Item("Crown"), CurrencyType::Coin, 90)}});
    // Classic was declared without the offered flag, so this answer follows from its being usable
    // by default.
    EXPECT_TRUE(shop().GetItem("Classic").IsUnlockedToShopByDefault());
    EXPECT_TRUE(shop().GetItem("Classic").IsUnlockedToShop());
    EXPECT_TRUE(shop().GetItem("Cap").IsUnlockedToShop());
    EXPECT_FALSE(shop().GetItem("Crown").IsUnlockedToShop());
    // Being on offer from the start does not count as new, and neither does Crown, which is not on
    // offer at all.
    for (const char* name : {"Classic", "Cap", "Crown"}) {
        EXPECT_FALSE(shop().GetItem(name).IsFreshInShop()) << name;
    }
    EXPECT_FALSE(world.prefs().HasKey("ClassicIsUnlockedToShop"));
}

TEST_F(ShopTest, UnlockingOffersAndMarksNewUntilViewedAcrossRestarts) {
    Catalogue catalogue{"Outfits", {ForSale(Item("Crown"), CurrencyType::Coin, 90)}, {}};
    LoadCatalogue(catalogue);
    shop().GetItem("Crown").UnlockToShop();
    EXPECT_TRUE(shop().GetItem("Crown").IsUnlockedToShop());
    EXPECT_TRUE(shop().GetItem("Crown").IsFreshInShop());
    shop().GetItem("Crown").MarkAsViewedInShop();
    // The second load must still find the item on offer, and must also remember that it was
    // viewed.
    LoadCatalogue(catalogue);
    EXPECT_TRUE(shop().GetItem("Crown").IsUnlockedToShop());
    EXPECT_FALSE(shop().GetItem("Crown").IsFreshInShop());
}

TEST_F(ShopTest, StoredPriceOutlivesTheDeclaredOne) {
    auto hat = Item("Hat");
    LoadCatalogue(Catalogue{"Outfits", {ForSale(hat, CurrencyType::Video, 3)}});
    EXPECT_EQ(shop().GetItem("Hat").PriceAmount(), 3);
    // Reading the declared price stores nothing; the key appears once a price has been set.
    EXPECT_FALSE(world.prefs().HasKey("HatPriceAmount"));
    shop().GetItem("Hat").SetPriceAmount(2);
    // The declaration now says 5, but the stored 2 wins.
    LoadCatalogue(Catalogue{"Outfits", {ForSale(hat, CurrencyType::Video, 5)}});
    EXPECT_EQ(shop().GetItem("Hat").PriceAmount(), 2);
}

TEST_F(ShopTest, OneVideoPriceNeedsTheVideoCurrencyAndExactlyOne) {
    struct Case {
        CurrencyType currency;
        int price;
        bool oneVideo;
    };
    // The first row is the one that holds. The others change either the currency or the amount,
    // including 0 and 2 on both sides of one.
    const Case cases[] = {{CurrencyType::Video, 1, true},
                          {CurrencyType::Coin, 1, false},
                          {CurrencyType::Gem, 1, false},
                          {CurrencyType::Video, 0, false},
                          {CurrencyType::Video, 2, false}};
    Catalogue catalogue;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        catalogue.items.push_back(
            ForSale(Item("item" + std::to_string(i)), cases[i].currency, cases[i].price));
    }
    LoadCatalogue(catalogue);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(shop().GetItem("item" + std::to_string(i)).IsPriceEqualsOneVideo(),
                  cases[i].oneVideo)
            << "case " << i;
    }
}

TEST_F(ShopTest, CurrencySpriteIsTheFirstEntryOfItsCurrency) {
    LoadCatalogue({});
    auto first = std::make_shared<engine::Sprite>();
    auto second = std::make_shared<engine::Sprite>();
    // Replaces the sprites on the loaded component, so the lookup has to read the current list.
    // Gem is listed twice to show that the first entry wins, and Coin is left out to show the
    // error.
    shop()._currencySprites = {{CurrencyType::Gem, first}, {CurrencyType::Gem, second}};
    EXPECT_EQ(shop().GetCurrencySprite(CurrencyType::Gem), first);
    EXPECT_THROW(shop().GetCurrencySprite(CurrencyType::Coin), engine::NoMatchError);
}

TEST_F(ShopTest, AllOfferedAnswersPerGroup) {
    LoadCatalogue(Catalogue{"Floors",
                            {ForSale(Item("Plain", true), CurrencyType::Coin, 0),
                             ForSale(Item("Neon"), CurrencyType::Coin, 50)}});
    // Plain counts as offered because it is usable by default, so Neon alone holds the group back.
    EXPECT_FALSE(shop().IsAllItemsUnlockedToShop("Floors"));
    shop().GetItem("Neon").UnlockToShop();
    EXPECT_TRUE(shop().IsAllItemsUnlockedToShop("Floors"));
    // "Outfits" is the name a default Catalogue carries, but this one is called "Floors".
    EXPECT_THROW(shop().IsAllItemsUnlockedToShop("Outfits"), engine::NoMatchError);
}

TEST_F(ShopTest, DuplicateNameLeavesTheCatalogueUnbuiltForEveryLaterUse) {
    LoadCatalogue(Catalogue{"Outfits",
                            {ForSale(Item("Cap"), CurrencyType::Coin, 10),
                             ForSale(Item("Cap"), CurrencyType::Coin, 20)}});
    // The second attempt must fail like the first. The inventory differs here: after its first
    // error it serves the items added before the duplicate.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            shop().GetItem("Cap");
            FAIL() << "expected an error";
        } catch (const engine::ArgumentError& error) {
            EXPECT_STREQ(error.what(),
                         "An item with the same key has already been added. Key: Cap");
        }
    }
    // Even a name that was never declared reports the duplicate, since building the catalogue
    // comes before the lookup.
    EXPECT_THROW(shop().GetItem("Hat"), engine::ArgumentError);
}

TEST_F(ShopTest, UnknownNameIsAMissingKey) {
    LoadCatalogue(Catalogue{"Outfits", {ForSale(Item("Cap"), CurrencyType::Coin, 10)}});
    // Item names are matched by exact case, so "cap" does not find "Cap".
    EXPECT_THROW(shop().GetItem("cap"), engine::KeyNotFoundError);
}

}  // namespace
