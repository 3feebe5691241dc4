#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.hpp"
#include "items/shop/shop_item.hpp"

namespace Templates::ItemSystems::ShopSystem {

// The shop catalogue of the scene: the items for sale by name, built lazily from the authored
// groups, and the price tag picture of each currency.
class Shop : public Singleton<Shop> {
public:
    ENGINE_TYPE_NAME("Templates.ItemSystems.ShopSystem.Shop")

    std::vector<std::shared_ptr<const ShopItemsGroup>> _itemsGroups;
    std::vector<CurrencySprite> _currencySprites;

    ShopItem& GetItem(std::string_view name);
    bool IsAllItemsUnlockedToShop(std::string_view groupName);
    // Whether any item of the catalogue is sold for the currency.
    bool HasItemPricedIn(Templates::CurrencyType currencyType) const;
    const engine::SpritePtr& GetCurrencySprite(Templates::CurrencyType currencyType) const;

    static void Reflect(engine::TypeBuilder<Shop>& type);

private:
    using ItemsMap = std::map<std::string, ShopItem, std::less<>>;

    ItemsMap& ItemsDictionary();
    void InitializeItemsDictionary();
    const ShopItemsGroup& GetItemsGroup(std::string_view groupName) const;

    std::optional<ItemsMap> _itemsDictionary;
};

}  // namespace Templates::ItemSystems::ShopSystem
