/*
 * Provides short builders for inventory, shop and gift data, and a fixture that turns a Catalogue
 * into a running level. LoadCatalogue registers a scene, whose callback calls BuildSingletons and
 * then extraObjects, and loads it at once. The inventory group is derived from the shop items, so
 * both singletons work on the same item data under the same group name. Anything the callback
 * reads through the fixture must be set before the load.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "items/gifts/gifts_queue.hpp"
#include "items/inventory/inventory.hpp"
#include "items/shop/shop.hpp"
#include "support/test_world.hpp"

namespace items_testing {

using namespace Templates::ItemSystems;
using Templates::CurrencyType;

inline InventorySystem::InventoryItemDataPtr Item(std::string name, bool usableByDefault = false) {
    auto data = std::make_shared<InventorySystem::InventoryItemData>();
    data->Name = std::move(name);
    data->UnlockedToUseByDefault = usableByDefault;
    auto icon = std::make_shared<engine::Sprite>();
    // Taken from data because the parameter was moved from above; an item called "Cap" gets a
    // sprite named "Cap icon".
    icon->name = data->Name + " icon";
    data->Icon = icon;
    return data;
}

// The shop entry shares the inventory item's pointer instead of copying its data, which lets
// InventoryGroup collect the same objects for the inventory.
inline ShopSystem::ShopItemDataPtr ForSale(InventorySystem::InventoryItemDataPtr item,
                                           CurrencyType currency, int price,
                                           bool offeredByDefault = false) {
    auto data = std::make_shared<ShopSystem::ShopItemData>();
    data->InventoryData = std::move(item);
    data->currencyType = currency;
    data->PriceAmount = price;
    data->UnlockedToShopByDefault = offeredByDefault;
    return data;
}

inline GiftSystem::GiftItemDataPtr Gift(InventorySystem::InventoryItemDataPtr item,
                                        GiftSystem::UnlockType unlock, int increase,
                                        bool canBeBoosted = false, int boost = 0) {
    auto data = std::make_shared<GiftSystem::GiftItemData>();
    data->InventoryData = std::move(item);
    data->UnlockType = unlock;
    data->IncreaseValue = increase;
    data->CanBeBoosted = canBeBoosted;
    data->BoostValue = boost;
    return data;
}

// One group of items declared for both the inventory and the shop.
struct Catalogue {
    // Has to be declared because the constructor below suppresses the implicit one. Empty braces
    // therefore give a group named "Outfits" with no items and no gifts.
    Catalogue() = default;
    Catalogue(std::string groupName, std::vector<ShopSystem::ShopItemDataPtr> forSale,
              std::vector<GiftSystem::GiftItemDataPtr> queue = {})
        : group(std::move(groupName)), items(std::move(forSale)), gifts(std::move(queue)) {}

    std::string group = "Outfits";
    std::vector<ShopSystem::ShopItemDataPtr> items;
    std::vector<GiftSystem::GiftItemDataPtr> gifts;
};

// A headless world whose level scenes carry the item singletons over a catalogue; every load is
// a scene of its own, so that loading again stands for a restart of the game.
class ItemsWorld : public testing_support::TestWorld {
protected:
    // Extra objects of the scene, built after the item singletons.
    std::function<void()> extraObjects;

    void LoadCatalogue(const Catalogue& catalogue) {
        const std::string name = "Level" + std::to_string(++loads_);
        // The catalogue is copied into the callback, but extraObjects is read through this when
        // the scene is built.
        world.AddScene(name, [this, catalogue](engine::Scene&) {
            BuildSingletons(catalogue);
            // Calling an empty std::function would throw, and most tests leave this one unset.
            if (extraObjects) {
                extraObjects();
            }
        });
        world.LoadScene(name);
    }

    // Keeps the order of the shop items, so both groups list the same items at the same positions.
    static std::shared_ptr<const InventorySystem::InventoryItemsGroup> InventoryGroup(
        const Catalogue& catalogue) {
        auto group = std::make_shared<InventorySystem::InventoryItemsGroup>();
        group->Name = catalogue.group;
        for (const auto& item : catalogue.items) {
            group->Items.push_back(item->InventoryData);
        }
        return group;
    }

    static std::shared_ptr<const ShopSystem::ShopItemsGroup> ShopGroup(const Catalogue& catalogue) {
        auto group = std::make_shared<ShopSystem::ShopItemsGroup>();
        group->Name = catalogue.group;
        group->Items = catalogue.items;
        return group;
    }

    static std::vector<ShopSystem::CurrencySprite> CurrencySprites() {
        std::vector<ShopSystem::CurrencySprite> sprites;
        for (CurrencyType type : {CurrencyType::Coin, CurrencyType::Video, CurrencyType::Gem}) {
            auto sprite = std::make_shared<engine::Sprite>();
            // Named after its currency, which tells the three sprites apart.
            sprite->name = std::string(EnumName(type));
            sprites.push_back({type, sprite});
        }
        return sprites;
    }

    // Virtual so that a fixture with more scene objects can replace the whole set. The
    // declarations are assigned after AddComponent has returned, so no step that runs inside that
    // call can see them.
    virtual void BuildSingletons(const Catalogue& catalogue) {
        engine::GameObject& items = world.CreateObject("Items");
        items.AddComponent<InventorySystem::Inventory>()._itemsGroups = {InventoryGroup(catalogue)};
        auto& shop = items.AddComponent<ShopSystem::Shop>();
        shop._itemsGroups = {ShopGroup(catalogue)};
        shop._currencySprites = CurrencySprites();
        items.AddComponent<GiftSystem::GiftsQueue>()._receivingQueue = catalogue.gifts;
    }

    // These ask for the instance on every call, because a reference kept over a second load could
    // still point at the earlier scene's component.
    InventorySystem::Inventory& inventory() { return InventorySystem::Inventory::Instance(); }
    ShopSystem::Shop& shop() { return ShopSystem::Shop::Instance(); }
    GiftSystem::GiftsQueue& gifts() { return GiftSystem::GiftsQueue::Instance(); }

private:
    int loads_ = 0;
};

}  // namespace items_testing
