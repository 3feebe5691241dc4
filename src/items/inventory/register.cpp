/*
 * Enters the inventory's types in the registry: items and groups as assets under their own
 * kTypeName, Inventory as a component without a name argument.
 */
#include "items/inventory/register.hpp"

#include "engine/reflection/reflection.hpp"
#include "items/inventory/inventory.hpp"

namespace Templates {

void RegisterInventoryTypes(engine::TypeRegistry& registry) {
    using namespace ItemSystems::InventorySystem;
    registry.Asset<InventoryItemData>(InventoryItemData::kTypeName);
    registry.Asset<InventoryItemsGroup>(InventoryItemsGroup::kTypeName);
    registry.Component<Inventory>();
}

}  // namespace Templates
