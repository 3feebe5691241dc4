/*
 * Tests the queue of gifts: how progress adds up until a gift is received, what receiving unlocks
 * in the shop and the inventory, and which status results. Each test loads a small catalogue,
 * takes the current gift with Next() and raises its progress, then reads the outcome from the
 * gift, the shop, the inventory or the preference store. State lives in that store and survives
 * loading another catalogue, so tests that load several times either clear it first or depend on
 * it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "items/items_world.hpp"

namespace {

using namespace items_testing;
using GiftStatus = GiftSystem::GiftItem::GiftStatus;
using GiftSystem::UnlockType;

class GiftsTest : public ItemsWorld {
protected:
    // A catalogue of one item per gift, each for sale at the given price.
    void LoadGifts(std::vector<GiftSystem::GiftItemDataPtr> queue, CurrencyType currency,
                   int price) {
        // The items are built from the gifts before the queue is moved into the catalogue, since
        // the move leaves it empty.
        Catalogue catalogue;
        for (const auto& gift : queue) {
            catalogue.items.push_back(ForSale(gift->InventoryData, currency, price));
        }
        catalogue.gifts = std::move(queue);
        LoadCatalogue(catalogue);
    }
    // Returns the step, counted from 1, on which the gift is received, or 0 if it is not received
    // within the limit.
    int StepsToReceive(GiftSystem::GiftItem& gift, int limit = 10) {
        for (int step = 1; step <= limit; ++step) {
            gift.IncreaseProgress();
            if (gift.IsReceived()) {
                return step;
            }
        }
        return 0;
    }
};

TEST_F(GiftsTest, ProgressReachesOneHundredOnTheExpectedStep) {
    struct Case {
        int increase;
        int steps;
        int progress;
    };
    // An increase of 34 gives 34, 68, 102: received on the third step, with the excess over 100
    // kept. An increase of 0 runs through all ten steps and is never received.
    for (Case c : {Case{34, 3, 102}, Case{25, 4, 100}, Case{0, 0, 0}, Case{100, 1, 100}}) {
        // Every case names its item "g", so progress left in the store would carry over into the
        // next case.
        world.prefs().DeleteAll();
        LoadGifts({Gift(Item("g"), UnlockType::UnlockToShop, c.increase)}, CurrencyType::Coin, 10);
        GiftSystem::GiftItem& gift = gifts().Next();
        EXPECT_EQ(StepsToReceive(gift), c.steps) << "increase " << c.increase;
        // The default of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(world.prefs().GetInt("gReceiveProgress", -1), c.progress == 0 ? 0 : c.progress);
    }
}

TEST_F(GiftsTest, StatusOfAGiftNotReceivedFollowsBoostabilityAlone) {
    LoadGifts({Gift(Item("a"), UnlockType::UnlockToShop, 99, true, 10),
               Gift(Item("b"), UnlockType::UnlockToUse, 99, false)},
              CurrencyType::Video, 1);
    // At 99 the gift is one short of being received, so Next() keeps returning it until the boost
    // takes it past 100 and "b" follows. The price of one video plays no part while a gift is
    // locked.
    gifts().Next().IncreaseProgress();
    EXPECT_EQ(gifts().Next().Name(), "a");
    EXPECT_EQ(gifts().Next().CurrentStatus(), GiftStatus::LockedCanBeBoosted);
    gifts().Next().BoostProgress();
    EXPECT_EQ(gifts().Next().Name(), "b");
    gifts().Next().IncreaseProgress();
    EXPECT_EQ(gifts().Next().ReceiveProgress(), 99);
    EXPECT_EQ(gifts().Next().CurrentStatus(), GiftStatus::LockedCanNotBeBoosted);
}

TEST_F(GiftsTest, ReceivingUnlocksByTheGiftsUnlockType) {
    LoadGifts({Gift(Item("shopOnly"), UnlockType::UnlockToShop, 100),
               Gift(Item("usable"), UnlockType::UnlockToUse, 100)},
              CurrencyType::Coin, 40);
    gifts().Next().IncreaseProgress();
    EXPECT_TRUE(shop().GetItem("shopOnly").IsUnlockedToShop());
    EXPECT_TRUE(shop().GetItem("shopOnly").IsFreshInShop());
    EXPECT_FALSE(inventory().GetItem("shopOnly").IsUnlockedToUse());

    // The reference is held because the next call receives the gift, after which Next() no longer
    // returns it.
    GiftSystem::GiftItem& usable = gifts().Next();
    usable.IncreaseProgress();
    EXPECT_TRUE(shop().GetItem("usable").IsUnlockedToShop());
    EXPECT_TRUE(shop().GetItem("usable").IsFreshInShop());
    EXPECT_TRUE(inventory().GetItem("usable").IsUnlockedToUse());
    EXPECT_EQ(usable.CurrentStatus(), GiftStatus::UnlockedToUse);
}

TEST_F(GiftsTest, ProgressOnAReceivedGiftUnlocksItsItemAgain) {
    LoadGifts({Gift(Item("usable"), UnlockType::UnlockToUse, 100)}, CurrencyType::Coin, 40);
    GiftSystem::GiftItem& gift = gifts().Next();
    gift.IncreaseProgress();
    // Only the two unlock flags are cleared, so the second increase shows that unlocking is not
    // limited to the step that first reaches 100.
    world.prefs().SetInt("usableIsUnlockedToUse", 0);
    world.prefs().SetInt("usableIsUnlockedToShop", 0);
    gift.IncreaseProgress();
    EXPECT_TRUE(inventory().GetItem("usable").IsUnlockedToUse());
    EXPECT_TRUE(shop().GetItem("usable").IsUnlockedToShop());
}

TEST_F(GiftsTest, ProgressStopsAtTheTopOfTheInteger) {
    LoadGifts({Gift(Item("g"), UnlockType::UnlockToShop, 100)}, CurrencyType::Coin, 10);
    // Ten below the maximum, a step of 100 would overflow, so the sum must stop at the maximum.
    // Next() still returns the gift although its stored progress is already far past 100.
    world.prefs().SetInt("gReceiveProgress", std::numeric_limits<std::int32_t>::max() - 10);
    GiftSystem::GiftItem& gift = gifts().Next();
    gift.IncreaseProgress();
    EXPECT_EQ(gift.ReceiveProgress(), std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(gift.IsReceived());
}

TEST_F(GiftsTest, ReceivedShopGiftAsksForOneVideoOnlyAtAPriceOfOneVideo) {
    struct Case {
        CurrencyType currency;
        int price;
        GiftStatus status;
    };
    // Currency and price must both fit: two videos, or one coin, give the plain shop status.
    for (Case c : {Case{CurrencyType::Video, 1, GiftStatus::UnlockedToShopForOneVideo},
                   Case{CurrencyType::Video, 2, GiftStatus::UnlockedToShop},
                   Case{CurrencyType::Coin, 1, GiftStatus::UnlockedToShop}}) {
        world.prefs().DeleteAll();
        LoadGifts({Gift(Item("g"), UnlockType::UnlockToShop, 100)}, c.currency, c.price);
        GiftSystem::GiftItem& gift = gifts().Next();
        gift.IncreaseProgress();
        EXPECT_EQ(gift.CurrentStatus(), c.status) << c.price;
    }
}

TEST_F(GiftsTest, QueueResumesAfterARestartAndRunsOutAfterTheLastGift) {
    std::vector<GiftSystem::GiftItemDataPtr> queue = {
        Gift(Item("first"), UnlockType::UnlockToShop, 50),
        Gift(Item("second"), UnlockType::UnlockToUse, 60)};
    LoadGifts(queue, CurrencyType::Coin, 10);
    // Two steps of 50 receive "first", and the third call already goes to "second", which stands
    // at 60.
    gifts().Next().IncreaseProgress();
    gifts().Next().IncreaseProgress();
    gifts().Next().IncreaseProgress();
    // Loading the same queue again without clearing the store plays the restart. One more step
    // takes "second" to 120 and empties the queue.
    LoadGifts(queue, CurrencyType::Coin, 10);
    EXPECT_EQ(gifts().Next().Name(), "second");
    EXPECT_EQ(gifts().Next().ReceiveProgress(), 60);
    EXPECT_FALSE(gifts().IsAllReceived());
    gifts().Next().IncreaseProgress();
    EXPECT_TRUE(gifts().IsAllReceived());
    EXPECT_THROW(gifts().Next(), engine::NoMatchError);
}

TEST_F(GiftsTest, GiftMissingFromTheCatalogueCountsAsReceivedWhileItsItemStaysLocked) {
    Catalogue catalogue;
    // The gift is queued, but the catalogue has no item for it, so unlocking finds nothing and
    // throws.
    catalogue.gifts = {Gift(Item("ghost"), UnlockType::UnlockToShop, 100)};
    LoadCatalogue(catalogue);
    GiftSystem::GiftItem& gift = gifts().Next();
    EXPECT_THROW(gift.IncreaseProgress(), engine::KeyNotFoundError);
    // The receipt holds despite the error, so the queue moves past this gift instead of returning
    // it forever.
    EXPECT_TRUE(gift.IsReceived());
    EXPECT_THROW(gift.CurrentStatus(), engine::KeyNotFoundError);
    EXPECT_TRUE(gifts().IsAllReceived());
}

TEST_F(GiftsTest, ReceivedGiftOfAnUnknownUnlockTypeHasNoStatus) {
    // The data is copied so that its unlock type can be changed to a value that the named types do
    // not cover.
    auto data = std::make_shared<GiftSystem::GiftItemData>(
        *Gift(Item("odd"), UnlockType::UnlockToShop, 100));
    data->UnlockType = static_cast<UnlockType>(7);
    LoadGifts({data}, CurrencyType::Coin, 5);
    GiftSystem::GiftItem& gift = gifts().Next();
    // Receiving raises no error for such a type and unlocks nothing in the shop; only asking for
    // the status throws.
    gift.IncreaseProgress();
    EXPECT_FALSE(shop().GetItem("odd").IsUnlockedToShop());
    // A plain try block is used because EXPECT_THROW checks the type of an error but not its
    // message.
    try {
        (void)gift.CurrentStatus();
        FAIL() << "expected an error";
    } catch (const engine::Error& error) {
        EXPECT_STREQ(error.what(), "Not specified type.");
    }
}

}  // namespace
