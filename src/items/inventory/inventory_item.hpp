#pragma once

#include <string>

#include "core/player_prefs_property.hpp"
#include "engine/base/callback.hpp"
#include "items/inventory/equipped_item_data.hpp"
#include "items/inventory/inventory_item_data.hpp"

namespace Templates::ItemSystems::InventorySystem {

// The run-time side of one declared item: whether the player may use it and whether it is the
// equipped one of its group, both kept in the preference store under the item's name.
class InventoryItem {
public:
    using EquippedCallback = engine::Callback<const EquippedItemData&>;

    InventoryItem(const std::string& groupName, InventoryItemDataPtr itemData,
                  EquippedCallback onEquipped);

    const std::string& Name() const { return _itemData->Name; }
    const engine::SpritePtr& Icon() const { return _itemData->Icon; }
    const InventoryItemData& Data() const { return *_itemData; }

    void UnlockToUse() { _isUnlockedToUse.SetValue(true); }
    bool IsUnlockedToUse() const;
    bool IsUnlockedToUseByDefault() const { return _itemData->UnlockedToUseByDefault; }

    void SetAsEquipped();
    void ResetEquipStatus() { _equipStatus.SetValue(false); }
    bool IsEquipped() const { return _equipStatus.Value(); }

private:
    InventoryItemDataPtr _itemData;
    Tools::PlayerPrefsProperty<bool> _isUnlockedToUse;
    Tools::PlayerPrefsProperty<bool> _equipStatus;
    EquippedItemData _equippedItemData;
    EquippedCallback _onEquipped;
};

}  // namespace Templates::ItemSystems::InventorySystem
