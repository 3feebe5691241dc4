/*
 * Runs one shop page. Initialize pairs the group's items with the item buttons by position; a
 * click remembers its button and decides whether the buy button, the equip button or neither is
 * shown, and those two then act on the remembered item. Coin and gem purchases finish within the
 * click, while a video purchase finishes in a later reward callback that counts the item's price
 * down. Either way a completed purchase unlocks the item in the inventory, tells the hub, calls
 * the derived page's hook and replays the last click so that the page shows the new state. The
 * name of a button's object is the key into both Shop and Inventory.
 */
#include "items/shop_ui/universal_shop_tab.hpp"

#include "ads/ads_manager.hpp"
#include "core/observer.hpp"
#include "core/required.hpp"
#include "economy/player_wallet.hpp"
#include "engine/base/errors.hpp"
#include "engine/base/format.hpp"
#include "engine/base/saturating.hpp"
#include "engine/reflection/reflection.hpp"
#include "items/inventory/inventory.hpp"
#include "items/shop/shop.hpp"
#include "items/shop_ui/shop_tab_fields.hpp"

namespace Templates::ItemSystems::ShopSystem::UI {

namespace {

// Looks the hub up and skips the event if there is none, so a purchase completes with or without a
// hub.
void TellItemBought() {
    if (Observer* hub = Observer::Find()) {
        hub->OnItemBought.Raise();
    }
}

using InventorySystem::Inventory;

engine::Log& Log() {
    return engine::World::Current().log();
}

}  // namespace

// T is the concrete page type, so a derived page registers the inherited fields on its own
// builder. The template is defined in this source file, so a page reflected from another one would
// need an explicit instantiation here.
template <class T>
void UniversalShopTab::ReflectUniversalFields(engine::TypeBuilder<T>& type) {
    ReflectTabFields(type);
    type.template Field<&UniversalShopTab::_isItemsEquipable>("_isItemsEquipable")
        .template Field<&UniversalShopTab::_equipOnSelect>("_equipOnSelect")
        .template Field<&UniversalShopTab::_equipButton>("_equipButton")
        .template Field<&UniversalShopTab::_buyButton>("_buyButton")
        .template Field<&UniversalShopTab::_shopItemsGroup>("_shopItemsGroup");
}

void UniversalShopTab::Reflect(engine::TypeBuilder<UniversalShopTab>& type) {
    ReflectUniversalFields(type);
}

void ExampleShopTab::Reflect(engine::TypeBuilder<ExampleShopTab>& type) {
    ReflectUniversalFields(type);
    type.Field<&ExampleShopTab::_itemView>("_itemView");
}

const ShopItemsGroup& UniversalShopTab::Group() const {
    return Required(_shopItemsGroup, kTypeName, "_shopItemsGroup");
}

BuyButton& UniversalShopTab::Buy() const {
    return Required(_buyButton, kTypeName, "_buyButton");
}

engine::Button& UniversalShopTab::Equip() const {
    return Required(_equipButton, kTypeName, "_equipButton");
}

// Hides every button before binding, so that buttons beyond the group's items stay hidden.
void UniversalShopTab::Initialize() {
    ShopTab::Initialize();
    for (std::size_t i = 0; i < itemButtons.size(); ++i) {
        ItemButton(i).gameObject().SetActive(false);
    }
    const auto& items = Group().Items;
    // One reward record per item, made now so that their addresses hold for the page's life.
    _videoRewards.clear();
    // Reserving the full count keeps push_back from moving records, whose addresses TryBuyForVideo
    // hands to the ads manager.
    _videoRewards.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // With 6 items and 4 buttons this throws at i == 4, after four buttons are bound but
        // before the buy and equip buttons get their handlers.
        if (i == itemButtons.size()) {
            throw engine::OutOfRangeError(engine::Format(
                "{0}: {1}._shopItemsGroup has {2} items but itemButtons has only {3} buttons",
                gameObject().name(), TypeName(), items.size(), itemButtons.size()));
        }
        ItemButton(i).Initialize(
            Required(items[i], kTypeName, "_shopItemsGroup.Items"),
            ShopItemButton::ClickCallback::Bind<&UniversalShopTab::OnItemClicked>(this));
        // The name is read after the button's own Initialize and is the one a click later reads,
        // which lets TryBuyForVideo find the record by comparing strings.
        _videoRewards.push_back({this, ItemButton(i).gameObject().name()});
    }
    // The cast picks the overload without parameters; the one taking a name is the video
    // countdown.
    Buy().OnClicked.Add<static_cast<void (UniversalShopTab::*)()>(&UniversalShopTab::TryBuyItem)>(
        this);
    Equip().onClick.Add<&UniversalShopTab::OnEquipButtonClicked>(this);
}

// Handles a real click and also the replay from UpdateItemsStatuses. Both action buttons are
// hidden first, so at most one of them is visible afterwards. An item still locked to the shop is
// selected all the same, but gets no action button and is not marked as viewed.
void UniversalShopTab::OnItemClicked(ShopItemButton& itemButton) {
    _lastClickedButton = &itemButton;
    Buy().gameObject().SetActive(false);
    Equip().gameObject().SetActive(false);
    // The name is copied: the hooks may rename nothing, but the string must outlive them.
    const std::string itemName = itemButton.gameObject().name();
    OnItemSelected(itemName);
    if (!itemButton.IsUnlockedToShop()) {
        return;
    }
    Shop::Instance().GetItem(itemName).MarkAsViewedInShop();
    if (itemButton.IsUnlockedToUse()) {
        ShowEquipButtonOrEquip(itemName);
    } else {
        ShowBuyButton(itemName);
    }
    itemButton.UpdateStatus(_isItemsEquipable);
}

bool UniversalShopTab::IsItemEquipped(const std::string& itemName) {
    return Inventory::Instance().GetItem(itemName).IsEquipped();
}

// For an item already equipped it returns with both buttons hidden, as OnItemClicked left them.
void UniversalShopTab::ShowEquipButtonOrEquip(const std::string& itemName) {
    if (IsItemEquipped(itemName)) {
        return;
    }
    if (_equipOnSelect) {
        OnEquipItem(itemName);
    } else {
        Equip().gameObject().SetActive(true);
    }
}

// Equips the remembered item, then replays its click. The replay keeps the equip button hidden
// only if the inventory now reports the item as equipped.
void UniversalShopTab::OnEquipButtonClicked() {
    Equip().gameObject().SetActive(false);
    ShopItemButton& last = Required(_lastClickedButton, kTypeName, "_lastClickedButton");
    OnEquipItem(last.gameObject().name());
    UpdateItemsStatuses();
}

void UniversalShopTab::ShowBuyButton(const std::string& itemName) {
    const ShopItem& item = Shop::Instance().GetItem(itemName);
    Buy().Show(item.CurrencyType(), item.PriceAmount());
}

// Acts on the item clicked last and reads its currency afresh from the shop, so the buy button
// need not carry either.
void UniversalShopTab::TryBuyItem() {
    const std::string itemName =
        Required(_lastClickedButton, kTypeName, "_lastClickedButton").gameObject().name();
    switch (Shop::Instance().GetItem(itemName).CurrencyType()) {
        case Templates::CurrencyType::Video:
            TryBuyForVideo(itemName);
            break;
        // Gems are paid from the wallet as coins are.
        case Templates::CurrencyType::Coin:
        case Templates::CurrencyType::Gem:
            TryBuyForCoins(itemName);
            break;
    }
}

// Too small a balance returns before anything changes. Otherwise payment comes before the unlock,
// and the closing refresh is needed because the one raised by the payment still saw a locked item.
void UniversalShopTab::TryBuyForCoins(const std::string& itemName) {
    const ShopItem& item = Shop::Instance().GetItem(itemName);
    const std::string_view currency = EnumName(item.CurrencyType());
    PlayerWallet& wallet = PlayerWallet::Instance();
    if (!wallet.HasCurrency(currency, item.PriceAmount())) {
        return;
    }
    // The wallet's change event refreshes every page here, while the item is still locked.
    wallet.DecreaseCurrency(currency, item.PriceAmount());
    Inventory::Instance().GetItem(itemName).UnlockToUse();
    TellItemBought();
    OnBuyItem(itemName);
    UpdateItemsStatuses();
}

void UniversalShopTab::TryBuyForVideo(const std::string& itemName) {
    // Each reward callback is bound to the record of its own item, whatever is clicked or asked
    // for meanwhile; the ads manager outlives the scene, and the callback is guarded by the page,
    // so it is never called on a destroyed page. Binding to a record allocates nothing.
    _videoPlacement.assign(kUnlockPlacement);
    // The prefix takes 10 of the 96 characters set aside, so a name of up to 86 fits without
    // growing the buffer.
    _videoPlacement += itemName;
    Ads::AdsManager& ads = Ads::AdsManager::Instance();
    for (VideoReward& reward : _videoRewards) {
        if (reward.itemName == itemName) {
            ads.onRewardedAdRewarded.Add(
                engine::Callback<>::BindGuarded<&VideoReward::Rewarded>(&reward, this));
            break;
        }
    }
    // Shown only after the callback is added, so that a reward raised during this call is heard
    // too.
    ads.ShowRewardedAd(_videoPlacement);
}

void UniversalShopTab::VideoReward::Rewarded() {
    page->OnItemVideoRewarded(itemName);
}

// The rewarded item may no longer be the one clicked last: the countdown uses the given name,
// while the refresh replays the current selection. If that is the same item and it is still
// locked, the buy button reappears with the lowered price.
void UniversalShopTab::OnItemVideoRewarded(const std::string& itemName) {
    TryBuyItem(itemName);
    UpdateItemsStatuses();
}

// For a video item the price is the number of videos left. A price of 3 goes to 2, then 1, and the
// third reward brings it to 0 and unlocks the item.
void UniversalShopTab::TryBuyItem(const std::string& itemName) {
    ShopItem& item = Shop::Instance().GetItem(itemName);
    item.SetPriceAmount(engine::SaturatingAdd(item.PriceAmount(), -1));
    if (item.PriceAmount() <= 0) {
        Inventory::Instance().GetItem(itemName).UnlockToUse();
        TellItemBought();
        OnBuyItem(itemName);
    }
}

// Replaying the click runs OnItemSelected again, so an override of that hook must not call this
// method, or the two would recurse without end.
void UniversalShopTab::UpdateItemsStatuses() {
    if (ShopItemButton* last = _lastClickedButton.Get()) {
        OnItemClicked(*last);
    }
    // Bounded by the items, not the buttons, because surplus buttons were never bound to an item.
    for (std::size_t i = 0; i < Group().Items.size(); ++i) {
        ItemButton(i).UpdateStatus(_isItemsEquipable);
    }
}

// Clears the highlight only; the last clicked button stays remembered, so a later refresh selects
// it again.
void UniversalShopTab::OnShopClosed() {
    for (std::size_t i = 0; i < itemButtons.size(); ++i) {
        ItemButton(i).SetSelected(false);
    }
}

// Works from the group's data instead of the buttons, so the answer does not depend on Initialize
// having run. Null entries are skipped.
bool UniversalShopTab::HasFreshItems() {
    for (const ShopItemDataPtr& data : Group().Items) {
        if (data && Shop::Instance().GetItem(data->InventoryData->Name).IsFreshInShop()) {
            return true;
        }
    }
    return false;
}

void UniversalShopTab::LogHook(std::string_view hook, const std::string& itemName) {
    // The line is built in the page's own buffer, made with the scene, so a click allocates
    // nothing.
    _logLine.assign(hook);
    _logLine += itemName;
    Log().Info(_logLine);
}

void UniversalShopTab::OnItemSelected(const std::string& itemName) {
    LogHook("OnItemSelected ", itemName);
    throw engine::NotImplementedError("The method or operation is not implemented.");
}

void UniversalShopTab::OnEquipItem(const std::string& itemName) {
    LogHook("OnEquipItem ", itemName);
    throw engine::NotImplementedError("The method or operation is not implemented.");
}

void UniversalShopTab::OnBuyItem(const std::string& itemName) {
    LogHook("OnBuyItem ", itemName);
    throw engine::NotImplementedError("The method or operation is not implemented.");
}

// Runs before the lock checks of OnItemClicked, so locked items are previewed as well.
void ExampleShopTab::OnItemSelected(const std::string& itemName) {
    engine::Image& view = Required(_itemView, kTypeName, "_itemView");
    view.gameObject().SetActive(true);
    view.sprite = Inventory::Instance().GetItem(itemName).Icon();
    LogHook("OnItemSelected ", itemName);
}

void ExampleShopTab::OnEquipItem(const std::string& itemName) {
    Inventory::Instance().GetItem(itemName).SetAsEquipped();
    LogHook("OnEquipItem ", itemName);
}

// By now the item is unlocked and the hub has been told, so only the log line remains.
void ExampleShopTab::OnBuyItem(const std::string& itemName) {
    LogHook("OnBuyItem ", itemName);
}

}  // namespace Templates::ItemSystems::ShopSystem::UI
