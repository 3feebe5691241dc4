#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "items/inventory/inventory_item_data.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::ItemSystems::GiftSystem {

// What receiving a gift unlocks.
enum class UnlockType : std::int32_t { UnlockToShop = 0, UnlockToUse = 1 };

std::string_view EnumName(UnlockType type);
bool ParseEnum(std::string_view name, UnlockType& out);

// One gift of the queue: the item it gives and how fast its progress fills.
struct GiftItemData {
    static constexpr std::string_view kTypeName = "Templates.ItemSystems.GiftSystem.GiftItemData";

    InventorySystem::InventoryItemDataPtr InventoryData;
    GiftSystem::UnlockType UnlockType = GiftSystem::UnlockType::UnlockToShop;
    std::int32_t IncreaseValue = 0;
    bool CanBeBoosted = false;
    std::int32_t BoostValue = 0;

    static void Reflect(engine::TypeBuilder<GiftItemData>& type);
};

using GiftItemDataPtr = std::shared_ptr<const GiftItemData>;

}  // namespace Templates::ItemSystems::GiftSystem
