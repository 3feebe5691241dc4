#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/sprite.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::ItemSystems::InventorySystem {

// The declaration of one collectable item; its name is the item's identity everywhere.
struct InventoryItemData {
    static constexpr std::string_view kTypeName =
        "Templates.ItemSystems.InventorySystem.InventoryItemData";

    std::string Name;
    engine::SpritePtr Icon;
    bool UnlockedToUseByDefault = false;

    static void Reflect(engine::TypeBuilder<InventoryItemData>& type);
};

using InventoryItemDataPtr = std::shared_ptr<const InventoryItemData>;

// A kind of items, of which at most one is equipped at a time.
struct InventoryItemsGroup {
    static constexpr std::string_view kTypeName =
        "Templates.ItemSystems.InventorySystem.InventoryItemsGroup";

    std::string Name;
    std::vector<InventoryItemDataPtr> Items;

    static void Reflect(engine::TypeBuilder<InventoryItemsGroup>& type);
};

}  // namespace Templates::ItemSystems::InventorySystem
