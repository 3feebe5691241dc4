/*
 * Declares an item button that starts unbound and gets its shop and inventory items from
 * Initialize. Everything that reads item state goes through ShopItemOf or InventoryItemOf, which
 * check the binding first. The selected, equipped and new marks can also be set one at a time,
 * without a full status update.
 */
#pragma once

#include "engine/base/callback_list.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/world/component.hpp"
#include "engine/world/game_object.hpp"
#include "items/inventory/inventory_item.hpp"
#include "items/shop/shop_item.hpp"
#include "items/shop_ui/available_status.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::ItemSystems::ShopSystem::UI {

// One item of a shop page: its icon and its marks (owned, locked, price, new, equipped,
// selected), kept current from the catalogue, the inventory and the wallet.
class ShopItemButton : public engine::Component {
public:
    ENGINE_TYPE_NAME("Templates.ItemSystems.ShopSystem.UI.ShopItemButton")

    using ClickCallback = engine::Callback<ShopItemButton&>;

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::GameObject> availableImage;
    engine::Ref<engine::GameObject> selectedImage;
    engine::Ref<engine::GameObject> equippedImage;
    engine::Ref<engine::Image> _lockedImage;
    engine::Ref<engine::Image> _currencyImage;
    engine::Ref<engine::Text> _priceAmountText;
    engine::Ref<engine::Image> isNewItemImage;

    // Listeners receive the button that was clicked, so one handler can serve all the buttons of a
    // page.
    engine::CallbackList<ShopItemButton&> OnClicked;

    void Initialize(const ShopItemData& declaration, ClickCallback callback);
    // Redraws the marks and price from the current state; the selection mark is left alone, as it
    // belongs to the page.
    void UpdateStatus(bool updateEquipStatus);
    // True shows the new-item mark and false hides it. The stored fresh flag is not changed.
    void SetViewedInShop(bool value);
    void SetEquipped(bool value);
    void SetSelected(bool value);

    // Like IsUnlockedToUse, needs a bound button and asks the item afresh on each call.
    bool IsUnlockedToShop() const { return ShopItemOf().IsUnlockedToShop(); }
    bool IsUnlockedToUse() const { return InventoryItemOf().IsUnlockedToUse(); }
    // The bound items; set by Initialize.
    ShopItem& ShopItemOf() const;
    InventorySystem::InventoryItem& InventoryItemOf() const;

    static void Reflect(engine::TypeBuilder<ShopItemButton>& type);

    void OnCreate() override;

private:
    void RaiseClicked() { OnClicked.Raise(*this); }
    void UpdateItemAvailableStatus();
    void SetAvailableStatus(AvailableStatus status);

    // Not owned: points into the shop's item map, so the button must not use it after the shop is
    // gone.
    ShopItem* _shopItem = nullptr;
    InventorySystem::InventoryItem* _inventoryItem = nullptr;
};

}  // namespace Templates::ItemSystems::ShopSystem::UI
