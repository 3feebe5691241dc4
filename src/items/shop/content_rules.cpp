/*
 * Checks the shop's content in two separate rules and appends each finding to a list of problems.
 * The price rule goes through the item assets of the whole library, whether or not a shop offers
 * them. The scene rule gathers the names declared by the scene's inventories once, then compares
 * every shop of that scene with them. A finding does not end a check, so one run can report many
 * problems.
 */
#include "items/shop/content_rules.hpp"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/content/content_validator.hpp"
#include "engine/content/written_content.hpp"
#include "engine/world/world.hpp"
#include "items/inventory/inventory.hpp"
#include "items/shop/shop.hpp"
#include "items/shop/shop_item_data.hpp"

namespace Templates {

namespace {

using ItemSystems::InventorySystem::Inventory;
using ItemSystems::ShopSystem::Shop;

// Collects across all groups, since the shop rule only asks whether an item is declared somewhere
// in the scene's inventories, not in which group.
std::set<std::string> InventoryNames(engine::World& world) {
    std::set<std::string> names;
    for (Inventory* inventory : world.FindObjectsOfType<Inventory>()) {
        for (const auto& group : inventory->_itemsGroups) {
            if (!group) {
                continue;
            }
            for (const auto& item : group->Items) {
                if (item) {
                    names.insert(item->Name);
                }
            }
        }
    }
    return names;
}

bool HasSprite(const Shop& shop, CurrencyType currency) {
    for (const auto& entry : shop._currencySprites) {
        if (entry.Currency == currency) {
            // The first entry for a currency decides: if its sprite is null the answer is false,
            // even when a later entry for the same currency has one.
            return entry.Sprite != nullptr;
        }
    }
    return false;
}

void CheckShop(const Shop& shop, const std::set<std::string>& inventoryNames,
               const engine::SceneUnderCheck& scene, std::vector<std::string>& problems) {
    const std::string where = scene.file + ": shop \"" + shop.gameObject().name() + "\": ";
    std::set<std::string> groups;
    std::map<std::string, std::string> groupOfItem;
    std::set<CurrencyType> reported;
    for (const auto& group : shop._itemsGroups) {
        if (!group) {
            problems.push_back(where + "a group is missing");
            continue;
        }
        // The insert fails when the name is already present. The items of the second group are
        // still checked.
        if (!groups.insert(group->Name).second) {
            problems.push_back(where + "two groups are named \"" + group->Name + "\"");
        }
        for (const auto& item : group->Items) {
            // Without the declaration there is no name to report or compare, so the remaining
            // checks are skipped for this item.
            if (!item || !item->InventoryData) {
                problems.push_back(where + "group \"" + group->Name +
                                   "\" has an item without its inventory declaration");
                continue;
            }
            const std::string& name = item->InventoryData->Name;
            // A failed emplace keeps the first group, and at points to it. An item listed in
            // groups A, B and C is thus reported twice, as A and B and then as A and C.
            auto [at, added] = groupOfItem.emplace(name, group->Name);
            if (!added) {
                problems.push_back(where + "item \"" + name + "\" is for sale twice (groups \"" +
                                   at->second + "\" and \"" + group->Name + "\")");
            }
            if (!inventoryNames.contains(name)) {
                problems.push_back(where + "item \"" + name +
                                   "\" is not declared in the inventory");
            }
            // The insert runs only when the sprite is missing, and succeeds once per currency. Ten
            // items priced in one currency without a sprite therefore give one problem, naming the
            // first of them.
            if (!HasSprite(shop, item->currencyType) &&
                reported.insert(item->currencyType).second) {
                problems.push_back(where + "currency " + std::string(EnumName(item->currencyType)) +
                                   " of item \"" + name + "\" has no sprite");
            }
        }
    }
}

void CheckShops(const engine::SceneUnderCheck& scene, std::vector<std::string>& problems) {
    const std::set<std::string> inventoryNames = InventoryNames(scene.world);
    for (Shop* shop : scene.world.FindObjectsOfType<Shop>()) {
        CheckShop(*shop, inventoryNames, scene, problems);
    }
}

// A negative coin price would pay the player for the item, and a video price below one would give
// it for nothing.
void CheckPrices(const engine::ContentLibrary& library, std::vector<std::string>& problems) {
    using ItemSystems::ShopSystem::ShopItemData;
    engine::ForEachAsset<ShopItemData>(
        library, [&problems](const std::string& file, const ShopItemData& item) {
            const std::string where =
                file + ": " + std::string(ShopItemData::kTypeName) + ": field \"PriceAmount\": ";
            // Zero is too low for a video price but allowed for other currencies. A video price of
            // -1 is caught here and so gets one message, not two.
            if (item.currencyType == CurrencyType::Video && item.PriceAmount < 1) {
                problems.push_back(where + "a video price of " + std::to_string(item.PriceAmount) +
                                   " is below 1 video");
            } else if (item.PriceAmount < 0) {
                problems.push_back(where + "the price " + std::to_string(item.PriceAmount) +
                                   " is negative, so buying would pay the player");
            }
        });
}

}  // namespace

void RegisterShopRules(engine::ContentValidator& validator) {
    // Prices belong to assets and are checked over the library, while the shop check needs a
    // scene's objects and is added as a scene rule.
    validator.AddRule(&CheckPrices);
    validator.AddSceneRule(&CheckShops);
}

}  // namespace Templates
