/*
 * Answers lookups of shop items, item groups and currency sprites from the authored lists. The
 * run-time items sit in a map keyed by name, which the first item lookup builds and later ones
 * reuse, so a change to _itemsGroups after that does not reach it. Questions that need only
 * authored data walk the groups directly and leave the map unbuilt. Null groups and null items are
 * skipped, while a lookup that finds nothing throws.
 */
#include "items/shop/shop.hpp"

#include "engine/reflection/reflection.hpp"
#include "items/inventory/item_errors.hpp"

namespace Templates::ItemSystems::ShopSystem {

void Shop::Reflect(engine::TypeBuilder<Shop>& type) {
    type.Field<&Shop::_itemsGroups>("_itemsGroups")
        .Field<&Shop::_currencySprites>("_currencySprites");
}

Shop::ItemsMap& Shop::ItemsDictionary() {
    if (!_itemsDictionary) {
        InitializeItemsDictionary();
    }
    return *_itemsDictionary;
}

void Shop::InitializeItemsDictionary() {
    // The map is kept only once complete: a duplicate name leaves it absent, and every later use
    // tries again and fails the same way.
    ItemsMap items;
    for (const auto& group : _itemsGroups) {
        if (!group) {
            continue;
        }
        for (const ShopItemDataPtr& data : group->Items) {
            if (!data) {
                continue;
            }
            ShopItem item(data);
            std::string name = item.Name();
            // try_emplace refuses a name that is already present. The check spans all groups, so
            // an item named Hat listed in two of them throws at the second one.
            if (!items.try_emplace(std::move(name), std::move(item)).second) {
                throw DuplicateKey(data->InventoryData->Name);
            }
        }
    }
    _itemsDictionary = std::move(items);
}

// Callers may keep the address of the result: std::map nodes do not move, and the map is not
// rebuilt once it is complete.
ShopItem& Shop::GetItem(std::string_view name) {
    ItemsMap& items = ItemsDictionary();
    auto found = items.find(name);
    if (found == items.end()) {
        throw MissingKey(name);
    }
    return found->second;
}

const ShopItemsGroup& Shop::GetItemsGroup(std::string_view groupName) const {
    for (const auto& group : _itemsGroups) {
        if (group && group->Name == groupName) {
            return *group;
        }
    }
    throw NoMatchingElement();
}

// Looks at the authored currency alone, so an item still locked in the shop counts too.
bool Shop::HasItemPricedIn(Templates::CurrencyType currencyType) const {
    for (const auto& group : _itemsGroups) {
        if (!group) {
            continue;
        }
        for (const ShopItemDataPtr& data : group->Items) {
            if (data && data->currencyType == currencyType) {
                return true;
            }
        }
    }
    return false;
}

// An unknown group name throws, while a group with no items counts as fully unlocked. The unlock
// state lives in the run-time item, hence the lookup by name for each declaration.
bool Shop::IsAllItemsUnlockedToShop(std::string_view groupName) {
    const ShopItemsGroup& group = GetItemsGroup(groupName);
    for (const ShopItemDataPtr& data : group.Items) {
        if (data && !GetItem(data->InventoryData->Name).IsUnlockedToShop()) {
            return false;
        }
    }
    return true;
}

const engine::SpritePtr& Shop::GetCurrencySprite(Templates::CurrencyType currencyType) const {
    // The first entry for a currency wins; a later duplicate is not reached.
    for (const CurrencySprite& entry : _currencySprites) {
        if (entry.Currency == currencyType) {
            return entry.Sprite;
        }
    }
    throw NoMatchingElement();
}

}  // namespace Templates::ItemSystems::ShopSystem
