/*
 * Ties one authored shop item to its stored state. The authored data supplies the default price
 * and the default unlock, and the preference properties hold what changed since.
 */
#include "items/shop/shop_item.hpp"

#include "engine/base/errors.hpp"

namespace Templates::ItemSystems::ShopSystem {

namespace {

// Runs inside the constructor's initialisers, so a declaration without inventory data throws
// before any preference key is built.
const std::string& ItemName(const ShopItemDataPtr& data) {
    if (!data || !data->InventoryData) {
        throw engine::NullReferenceError("A shop item declaration has no InventoryData");
    }
    return data->InventoryData->Name;
}

}  // namespace

// _shopData must stay the first member, because the others read it while being initialised. An
// item named Hat gets the keys HatIsUnlockedToShop, HatIsFreshInShop and HatPriceAmount, so
// renaming an item detaches it from its stored values.
ShopItem::ShopItem(ShopItemDataPtr shopData)
    : _shopData(std::move(shopData)),
      _isUnlockedToShop(ItemName(_shopData) + "IsUnlockedToShop", false),
      _isFreshInShop(ItemName(_shopData) + "IsFreshInShop", false),
      _priceAmount(ItemName(_shopData) + "PriceAmount", _shopData->PriceAmount) {}

void ShopItem::UnlockToShop() {
    _isUnlockedToShop.SetValue(true);
    _isFreshInShop.SetValue(true);
}

bool ShopItem::IsUnlockedToShopByDefault() const {
    // An item usable from the start is also offered from the start.
    return _shopData->UnlockedToShopByDefault || _shopData->InventoryData->UnlockedToUseByDefault;
}

bool ShopItem::IsUnlockedToShop() const {
    return IsUnlockedToShopByDefault() || _isUnlockedToShop.Value();
}

// Compares the stored price, so SetPriceAmount can change the answer, whereas the currency is
// always the authored one.
bool ShopItem::IsPriceEqualsOneVideo() const {
    return _shopData->currencyType == Templates::CurrencyType::Video && PriceAmount() == 1;
}

}  // namespace Templates::ItemSystems::ShopSystem
