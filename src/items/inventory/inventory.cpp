/*
 * Finds run-time items by name and keeps each group to one equipped item. The map is built from
 * the authored groups at the first lookup, and every item in it is given a callback to
 * ResetGroupsEquipStatus. That method resets the rest of the group before it raises
 * OnItemEquipped. Questions about a group walk its authored list and fetch each item's state
 * through GetItem.
 */
#include "items/inventory/inventory.hpp"

#include "engine/base/errors.hpp"
#include "engine/reflection/reflection.hpp"
#include "items/inventory/item_errors.hpp"

namespace Templates::ItemSystems::InventorySystem {

void Inventory::Reflect(engine::TypeBuilder<Inventory>& type) {
    type.Field<&Inventory::_itemsGroups>("_itemsGroups");
}

Inventory::ItemsMap& Inventory::ItemsDictionary() {
    if (!_itemsDictionary) {
        InitializeItemsDictionary();
    }
    return *_itemsDictionary;
}

void Inventory::InitializeItemsDictionary() {
    // The map is kept from the start: a duplicate name ends the building with the items before it
    // in place, and the map is not built again.
    _itemsDictionary.emplace();
    const InventoryItem::EquippedCallback onEquipped =
        InventoryItem::EquippedCallback::Bind<&Inventory::ResetGroupsEquipStatus>(this);
    for (const auto& group : _itemsGroups) {
        if (!group) {
            continue;
        }
        for (const InventoryItemDataPtr& data : group->Items) {
            if (!data) {
                continue;
            }
            // The item is built in place under its name, and a name already taken leaves the
            // earlier item untouched. References from GetItem stay valid while others are added,
            // as std::map does not move its elements.
            auto [at, added] =
                _itemsDictionary->try_emplace(data->Name, group->Name, data, onEquipped);
            if (!added) {
                throw DuplicateKey(data->Name);
            }
        }
    }
}

// Throws MissingKey for an unknown name, so callers get a reference without a null check.
InventoryItem& Inventory::GetItem(std::string_view name) {
    ItemsMap& items = ItemsDictionary();
    auto found = items.find(name);
    if (found == items.end()) {
        throw MissingKey(name);
    }
    return found->second;
}

// A group with no items, or only missing ones, answers true. An unknown group throws, whereas
// FindEquippedItem answers null for it.
bool Inventory::IsAllItemsUnlockedToUse(std::string_view groupName) {
    const InventoryItemsGroup& group = GetItemsGroup(groupName);
    for (const InventoryItemDataPtr& data : group.Items) {
        if (data && !GetItem(data->Name).IsUnlockedToUse()) {
            return false;
        }
    }
    return true;
}

// Null means either that the group is unknown or that nothing in it is equipped.
InventoryItem* Inventory::FindEquippedItem(std::string_view groupName) {
    const InventoryItemsGroup* group = FindItemsGroup(groupName);
    if (group == nullptr) {
        return nullptr;
    }
    for (const InventoryItemDataPtr& data : group->Items) {
        if (data) {
            InventoryItem& item = GetItem(data->Name);
            if (item.IsEquipped()) {
                return &item;
            }
        }
    }
    return nullptr;
}

// The newly equipped item is passed over by name and keeps its state: in a group of Hat, Cap and
// Helm, equipping Cap resets Hat and Helm.
void Inventory::ResetGroupsEquipStatus(const EquippedItemData& equipped) {
    const InventoryItemsGroup& group = GetItemsGroup(equipped.GroupName());
    for (const InventoryItemDataPtr& data : group.Items) {
        if (data && data->Name != equipped.Name()) {
            GetItem(data->Name).ResetEquipStatus();
        }
    }
    OnItemEquipped.Raise(equipped);
}

// The first group of that name in authored order wins. The pointer is owned by _itemsGroups and
// lasts only as long as the group is held.
const InventoryItemsGroup* Inventory::FindItemsGroup(std::string_view groupName) const {
    for (const auto& group : _itemsGroups) {
        if (group && group->Name == groupName) {
            return group.get();
        }
    }
    return nullptr;
}

const InventoryItemsGroup& Inventory::GetItemsGroup(std::string_view groupName) const {
    const InventoryItemsGroup* group = FindItemsGroup(groupName);
    if (group == nullptr) {
        throw NoMatchingElement();
    }
    return *group;
}

}  // namespace Templates::ItemSystems::InventorySystem
