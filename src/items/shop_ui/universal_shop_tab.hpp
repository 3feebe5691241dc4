#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/button.hpp"
#include "items/shop/shop_item_data.hpp"
#include "items/shop_ui/buy_button.hpp"
#include "items/shop_ui/shop_tab.hpp"

namespace Templates::ItemSystems::ShopSystem::UI {

// The working shop page: the items of one shop group, and for the clicked item a buy button
// (coins from the wallet, or rewarded videos counted down on the item) or an equip button. What
// selecting, equipping and buying do beyond that is left to a derived page.
class UniversalShopTab : public ShopTab {
public:
    ENGINE_TYPE_NAME("Templates.ItemSystems.ShopSystem.UI.UniversalShopTab")

    bool _isItemsEquipable = false;
    bool _equipOnSelect = false;
    engine::Ref<engine::Button> _equipButton;
    engine::Ref<BuyButton> _buyButton;
    std::shared_ptr<const ShopItemsGroup> _shopItemsGroup;

    void Initialize() override;
    void UpdateItemsStatuses() override;
    void OnShopClosed() override;
    bool HasFreshItems() override;

    // The item button clicked last, if it still exists.
    ShopItemButton* LastClickedButton() const { return _lastClickedButton.Get(); }

    static void Reflect(engine::TypeBuilder<UniversalShopTab>& type);

protected:
    virtual void OnItemSelected(const std::string& itemName);
    virtual void OnEquipItem(const std::string& itemName);
    virtual void OnBuyItem(const std::string& itemName);

    template <class T>
    static void ReflectUniversalFields(engine::TypeBuilder<T>& type);
    // Logs the hook's text followed by the item's name.
    void LogHook(std::string_view hook, const std::string& itemName);

private:
    void OnItemClicked(ShopItemButton& itemButton);
    bool IsItemEquipped(const std::string& itemName);
    void ShowEquipButtonOrEquip(const std::string& itemName);
    void OnEquipButtonClicked();
    void ShowBuyButton(const std::string& itemName);
    void TryBuyItem();
    void TryBuyForCoins(const std::string& itemName);
    void TryBuyForVideo(const std::string& itemName);
    void OnItemVideoRewarded(const std::string& itemName);
    void TryBuyItem(const std::string& itemName);
    const ShopItemsGroup& Group() const;
    BuyButton& Buy() const;
    engine::Button& Equip() const;

    // The reward of a video watched for one item of the page.
    struct VideoReward {
        UniversalShopTab* page;
        std::string itemName;
        void Rewarded();
    };

    engine::Ref<ShopItemButton> _lastClickedButton;
    std::vector<VideoReward> _videoRewards;
    static constexpr std::size_t kLogLineReserve = 96;
    static constexpr std::string_view kUnlockPlacement = "UnlockItem";
    std::string _logLine = std::string(kLogLineReserve, ' ');
    std::string _videoPlacement = std::string(kLogLineReserve, ' ');
};

// The page of the program: it previews the selected item, equips through the inventory and logs.
class ExampleShopTab : public UniversalShopTab {
public:
    ENGINE_TYPE_NAME("Templates.ItemSystems.ShopSystem.UI.ExampleShopTab")

    engine::Ref<engine::Image> _itemView;

    static void Reflect(engine::TypeBuilder<ExampleShopTab>& type);

protected:
    void OnItemSelected(const std::string& itemName) override;
    void OnEquipItem(const std::string& itemName) override;
    void OnBuyItem(const std::string& itemName) override;
};

}  // namespace Templates::ItemSystems::ShopSystem::UI
