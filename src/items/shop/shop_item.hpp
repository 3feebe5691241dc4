#pragma once

#include <cstdint>
#include <string>

#include "core/player_prefs_property.hpp"
#include "items/shop/shop_item_data.hpp"

namespace Templates::ItemSystems::ShopSystem {

// The run-time side of one item for sale: offered or not, new in the shop or not, and its current
// price, all kept in the preference store under the item's name.
class ShopItem {
public:
    explicit ShopItem(ShopItemDataPtr shopData);

    const std::string& Name() const { return _shopData->InventoryData->Name; }
    const engine::SpritePtr& Icon() const { return _shopData->InventoryData->Icon; }
    Templates::CurrencyType CurrencyType() const { return _shopData->currencyType; }
    const ShopItemData& Data() const { return *_shopData; }

    std::int32_t PriceAmount() const { return _priceAmount.Value(); }
    void SetPriceAmount(std::int32_t price) { _priceAmount.SetValue(price); }

    void UnlockToShop();
    bool IsUnlockedToShop() const;
    bool IsUnlockedToShopByDefault() const;
    bool IsPriceEqualsOneVideo() const;

    void MarkAsViewedInShop() { _isFreshInShop.SetValue(false); }
    bool IsFreshInShop() const { return _isFreshInShop.Value(); }

private:
    ShopItemDataPtr _shopData;
    Tools::PlayerPrefsProperty<bool> _isUnlockedToShop;
    Tools::PlayerPrefsProperty<bool> _isFreshInShop;
    Tools::PlayerPrefsProperty<std::int32_t> _priceAmount;
};

}  // namespace Templates::ItemSystems::ShopSystem
