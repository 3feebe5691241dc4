/*
 * Binds the members of an item and of a group of items to the field names under which reflection
 * knows them; each string must match the name used in the asset data.
 */
#include "items/inventory/inventory_item_data.hpp"

#include "engine/reflection/reflection.hpp"

namespace Templates::ItemSystems::InventorySystem {

void InventoryItemData::Reflect(engine::TypeBuilder<InventoryItemData>& type) {
    type.Field<&InventoryItemData::Name>("Name")
        .Field<&InventoryItemData::Icon>("Icon")
        .Field<&InventoryItemData::UnlockedToUseByDefault>("UnlockedToUseByDefault");
}

void InventoryItemsGroup::Reflect(engine::TypeBuilder<InventoryItemsGroup>& type) {
    type.Field<&InventoryItemsGroup::Name>("Name").Field<&InventoryItemsGroup::Items>("Items");
}

}  // namespace Templates::ItemSystems::InventorySystem
