#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.hpp"
#include "engine/base/callback_list.hpp"
#include "items/inventory/inventory_item.hpp"

namespace Templates::ItemSystems::InventorySystem {

// The scene's collectable items by name, built lazily from the authored groups; each group has
// at most one equipped item.
class Inventory : public Singleton<Inventory> {
public:
    ENGINE_TYPE_NAME("Templates.ItemSystems.InventorySystem.Inventory")

    std::vector<std::shared_ptr<const InventoryItemsGroup>> _itemsGroups;

    // Raised after an item has been equipped and the rest of its group cleared, so that what
    // shows the equipped items in play follows the inventory.
    engine::CallbackList<const EquippedItemData&> OnItemEquipped;

    InventoryItem& GetItem(std::string_view name);
    bool IsAllItemsUnlockedToUse(std::string_view groupName);
    // The equipped item of a group, if any; a group unknown to the inventory has none.
    InventoryItem* FindEquippedItem(std::string_view groupName);

    static void Reflect(engine::TypeBuilder<Inventory>& type);

private:
    using ItemsMap = std::map<std::string, InventoryItem, std::less<>>;

    ItemsMap& ItemsDictionary();
    void InitializeItemsDictionary();
    void ResetGroupsEquipStatus(const EquippedItemData& equipped);
    const InventoryItemsGroup& GetItemsGroup(std::string_view groupName) const;
    const InventoryItemsGroup* FindItemsGroup(std::string_view groupName) const;

    std::optional<ItemsMap> _itemsDictionary;
};

}  // namespace Templates::ItemSystems::InventorySystem
