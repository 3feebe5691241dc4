#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/currency_type.hpp"
#include "engine/graphics/sprite.hpp"
#include "items/inventory/inventory_item_data.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::ItemSystems::ShopSystem {

// How one inventory item is sold: whether it is offered from the start and what it costs.
struct ShopItemData {
    static constexpr std::string_view kTypeName = "Templates.ItemSystems.ShopSystem.ShopItemData";

    InventorySystem::InventoryItemDataPtr InventoryData;
    bool UnlockedToShopByDefault = false;
    Templates::CurrencyType currencyType = Templates::CurrencyType::Coin;
    std::int32_t PriceAmount = 0;

    static void Reflect(engine::TypeBuilder<ShopItemData>& type);
};

using ShopItemDataPtr = std::shared_ptr<const ShopItemData>;

// The items of one shop page.
struct ShopItemsGroup {
    static constexpr std::string_view kTypeName = "Templates.ItemSystems.ShopSystem.ShopItemsGroup";

    std::string Name;
    std::vector<ShopItemDataPtr> Items;

    static void Reflect(engine::TypeBuilder<ShopItemsGroup>& type);
};

// The picture that price tags show for a currency.
struct CurrencySprite {
    static constexpr std::string_view kTypeName = "Templates.ItemSystems.ShopSystem.CurrencySprite";

    Templates::CurrencyType Currency = Templates::CurrencyType::Coin;
    engine::SpritePtr Sprite;

    static void Reflect(engine::TypeBuilder<CurrencySprite>& type);
};

}  // namespace Templates::ItemSystems::ShopSystem
