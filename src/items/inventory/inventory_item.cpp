#include "items/inventory/inventory_item.hpp"

namespace Templates::ItemSystems::InventorySystem {

InventoryItem::InventoryItem(const std::string& groupName, InventoryItemDataPtr itemData,
                             EquippedCallback onEquipped)
    : _itemData(std::move(itemData)),
      _isUnlockedToUse(_itemData->Name + "IsUnlockedToUse", false),
      _equipStatus(_itemData->Name + "IsEquipped", false),
      _equippedItemData(groupName, _itemData->Name),
      _onEquipped(std::move(onEquipped)) {}

bool InventoryItem::IsUnlockedToUse() const {
    // An item usable by default never reads the store.
    return IsUnlockedToUseByDefault() || _isUnlockedToUse.Value();
}

void InventoryItem::SetAsEquipped() {
    // The own flag is set first, so the group reset that follows never clears it.
    _equipStatus.SetValue(true);
    if (_onEquipped) {
        _onEquipped(_equippedItemData);
    }
}

}  // namespace Templates::ItemSystems::InventorySystem
