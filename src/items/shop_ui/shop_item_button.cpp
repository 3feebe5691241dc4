/*
 * Binds a button to one item by name and draws that item's state. Initialize looks up the shop
 * side and the inventory side, and UpdateStatus then reads both and the wallet to set the marks,
 * the price and its colour. Nothing here subscribes to those sources, so the owner has to call
 * UpdateStatus after a change. Clicks go out through OnClicked with the button itself as the
 * argument.
 */
#include "items/shop_ui/shop_item_button.hpp"

#include "core/required.hpp"
#include "economy/player_wallet.hpp"
#include "engine/base/enum_names.hpp"
#include "engine/base/format.hpp"
#include "engine/reflection/reflection.hpp"
#include "items/inventory/inventory.hpp"
#include "items/shop/shop.hpp"

namespace Templates::ItemSystems::ShopSystem::UI {

namespace {

// Names are matched to values by position, so their order must follow the enum: AvailableToUse is
// 1 and stands second.
constexpr engine::EnumNames<AvailableStatus, 3> kStatusNames({"Locked", "AvailableToUse",
                                                              "AvailableToShopForCurrency"});

// An unset reference is skipped, which makes the marks drawn through this helper optional in the
// scene.
void Show(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* shown = object.Get()) {
        shown->SetActive(value);
    }
}

// The same for a widget reference, switching the whole object that carries the widget.
template <class W>
void ShowWidget(const engine::Ref<W>& widget, bool value) {
    if (W* shown = widget.Get()) {
        shown->gameObject().SetActive(value);
    }
}

}  // namespace

std::string_view EnumName(AvailableStatus status) {
    return kStatusNames.Name(status);
}

bool ParseEnum(std::string_view name, AvailableStatus& out) {
    return kStatusNames.Parse(name, out);
}

void ShopItemButton::Reflect(engine::TypeBuilder<ShopItemButton>& type) {
    type.Field<&ShopItemButton::button>("button")
        .Field<&ShopItemButton::itemImage>("itemImage")
        .Field<&ShopItemButton::availableImage>("availableImage")
        .Field<&ShopItemButton::selectedImage>("selectedImage")
        .Field<&ShopItemButton::equippedImage>("equippedImage")
        .Field<&ShopItemButton::_lockedImage>("_lockedImage")
        .Field<&ShopItemButton::_currencyImage>("_currencyImage")
        .Field<&ShopItemButton::_priceAmountText>("_priceAmountText")
        .Field<&ShopItemButton::isNewItemImage>("isNewItemImage");
}

void ShopItemButton::OnCreate() {
    Required(button, kTypeName, "button").onClick.Add<&ShopItemButton::RaiseClicked>(this);
}

// Reports the missing binding by field name when the button is used before Initialize, instead of
// dereferencing null.
ShopItem& ShopItemButton::ShopItemOf() const {
    if (_shopItem == nullptr) {
        ThrowUnassigned(kTypeName, "_shopItem");
    }
    return *_shopItem;
}

InventorySystem::InventoryItem& ShopItemButton::InventoryItemOf() const {
    if (_inventoryItem == nullptr) {
        ThrowUnassigned(kTypeName, "_inventoryItem");
    }
    return *_inventoryItem;
}

// Must run before any status call. The name has to exist in both the shop and the inventory, since
// each side is looked up by it.
void ShopItemButton::Initialize(const ShopItemData& declaration, ClickCallback callback) {
    gameObject().SetActive(true);
    const std::string& name = Required(declaration.InventoryData, kTypeName, "InventoryData").Name;
    _shopItem = &Shop::Instance().GetItem(name);
    _inventoryItem = &InventorySystem::Inventory::Instance().GetItem(name);
    // From here on the page knows the button's item by the object's name.
    gameObject().SetName(_shopItem->Name());
    Required(itemImage, kTypeName, "itemImage").sprite = _shopItem->Icon();
    // Adds to the listeners instead of replacing them, so a second Initialize with the same
    // callback would make one click run it twice.
    OnClicked.Add(std::move(callback));
}

// Passing false leaves the equipped mark untouched; the new mark and the availability do not
// depend on the flag.
void ShopItemButton::UpdateStatus(bool updateEquipStatus) {
    if (updateEquipStatus) {
        SetEquipped(InventoryItemOf().IsEquipped());
    }
    // Items offered from the start keep the new mark as the scene left it.
    if (!ShopItemOf().IsUnlockedToShopByDefault() &&
        !InventoryItemOf().IsUnlockedToUseByDefault()) {
        SetViewedInShop(ShopItemOf().IsFreshInShop());
    }
    UpdateItemAvailableStatus();
}

// Being usable outranks being offered: an item unlocked both to use and in the shop shows as
// AvailableToUse, with no price. Locked remains when neither holds.
void ShopItemButton::UpdateItemAvailableStatus() {
    AvailableStatus status = AvailableStatus::Locked;
    if (InventoryItemOf().IsUnlockedToUse()) {
        status = AvailableStatus::AvailableToUse;
    } else if (ShopItemOf().IsUnlockedToShop()) {
        status = AvailableStatus::AvailableToShopForCurrency;
    }
    SetAvailableStatus(status);
}

void ShopItemButton::SetAvailableStatus(AvailableStatus status) {
    const ShopItem& item = ShopItemOf();
    Show(availableImage, status == AvailableStatus::AvailableToUse);
    ShowWidget(_lockedImage, status == AvailableStatus::Locked);
    ShowWidget(_currencyImage, status == AvailableStatus::AvailableToShopForCurrency);
    // The price and the currency picture are refreshed in every status, so _priceAmountText and
    // _currencyImage must be set even on a button that shows as locked.
    engine::Text& price = Required(_priceAmountText, kTypeName, "_priceAmountText");
    const bool affordable =
        PlayerWallet::Instance().HasCurrency(EnumName(item.CurrencyType()), item.PriceAmount());
    price.color = affordable ? engine::Color::White() : engine::Color::Red();
    price.SetText(engine::ToText(static_cast<std::int64_t>(item.PriceAmount())));
    Required(_currencyImage, kTypeName, "_currencyImage").sprite =
        Shop::Instance().GetCurrencySprite(item.CurrencyType());
    // A price of exactly one video shows the currency picture without a number; two videos show
    // the number 2.
    price.gameObject().SetActive(!item.IsPriceEqualsOneVideo());
}

void ShopItemButton::SetViewedInShop(bool value) {
    ShowWidget(isNewItemImage, value);
}

void ShopItemButton::SetEquipped(bool value) {
    Show(equippedImage, value);
}

void ShopItemButton::SetSelected(bool value) {
    Show(selectedImage, value);
}

}  // namespace Templates::ItemSystems::ShopSystem::UI
