/*
 * Describes the shop's authored data types to the reflection system by pairing members with
 * registered names.
 */
#include "items/shop/shop_item_data.hpp"

#include "engine/reflection/reflection.hpp"

namespace Templates::ItemSystems::ShopSystem {

// The registered names are plain strings, separate from the C++ identifiers. Renaming a member
// alone leaves its registered name as it was.
void ShopItemData::Reflect(engine::TypeBuilder<ShopItemData>& type) {
    type.Field<&ShopItemData::InventoryData>("InventoryData")
        .Field<&ShopItemData::UnlockedToShopByDefault>("UnlockedToShopByDefault")
        .Field<&ShopItemData::currencyType>("currencyType")
        .Field<&ShopItemData::PriceAmount>("PriceAmount");
}

void ShopItemsGroup::Reflect(engine::TypeBuilder<ShopItemsGroup>& type) {
    type.Field<&ShopItemsGroup::Name>("Name").Field<&ShopItemsGroup::Items>("Items");
}

void CurrencySprite::Reflect(engine::TypeBuilder<CurrencySprite>& type) {
    type.Field<&CurrencySprite::Currency>("Currency").Field<&CurrencySprite::Sprite>("Sprite");
}

}  // namespace Templates::ItemSystems::ShopSystem
