/*
 * Registers the shop's data types with the engine's type registry: two as assets, one as a record,
 * and the catalogue itself as a component.
 */
#include "items/shop/register.hpp"

#include "engine/reflection/reflection.hpp"
#include "items/shop/shop.hpp"

namespace Templates {

void RegisterShopTypes(engine::TypeRegistry& registry) {
    using namespace ItemSystems::ShopSystem;
    registry.Asset<ShopItemData>(ShopItemData::kTypeName);
    registry.Asset<ShopItemsGroup>(ShopItemsGroup::kTypeName);
    registry.Record<CurrencySprite>(CurrencySprite::kTypeName);
    registry.Component<Shop>();
}

}  // namespace Templates
