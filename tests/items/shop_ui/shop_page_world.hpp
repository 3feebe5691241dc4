/*
 * Builds a complete shop window in code and offers helpers to click through it. Start merges the
 * pages into one catalogue, loads the level, runs a frame and raises the start event; during the
 * load the overridden BuildSingletons creates the items, the hub, the ads manager and finally the
 * viewer with its pages. The widgets stay reachable through viewer and built, and video rewards
 * are fired through ads. These pointers are set by the load, so they must not be used before
 * Start.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/ads_manager.hpp"
#include "ads/ads_provider.hpp"
#include "ads/scripted_ads.hpp"
#include "core/delay_handler.hpp"
#include "core/observer.hpp"
#include "economy/player_wallet.hpp"
#include "engine/ui/canvas_group.hpp"
#include "items/items_world.hpp"
#include "items/shop_ui/shop_viewer.hpp"
#include "items/shop_ui/tab_button.hpp"
#include "items/shop_ui/universal_shop_tab.hpp"

namespace items_testing {

using namespace Templates::ItemSystems::ShopSystem::UI;

// The widgets of one shop page built in code: item buttons with every mark, the buy button with
// both price looks, the equip button and the preview.
struct PageWidgets {
    // The pointers are borrowed from the scene's objects and are good only as long as that scene
    // exists.
    ExampleShopTab* tab = nullptr;
    TabButton* tabButton = nullptr;
    std::vector<ShopItemButton*> buttons;
    BuyButton* buy = nullptr;
    engine::Button* equip = nullptr;
    engine::Image* preview = nullptr;
};

// A level with the hub, the wallet, the ads manager over a scripted provider, the item
// singletons and a shop window of one page per catalogue group.
class ShopPageWorld : public ItemsWorld {
protected:
    // Installs the factory before any scene is built, so that the ads manager gets the scripted
    // provider when it asks for one.
    ShopPageWorld() {
        world.Extension<Templates::Ads::AdsProviderChoice>().make = [this](engine::World&) {
            auto made = std::make_unique<ads_testing::ScriptedAds>(adCalls);
            // The raw pointer is kept before ownership moves to the caller; WatchVideo needs it to
            // fire the reward.
            ads = made.get();
            return std::unique_ptr<Templates::Ads::IAdsImpl>(std::move(made));
        };
    }

    // Read while the level is built; changing this or the three fields below after Start has no
    // effect on the widgets already made.
    int coins = 0;
    int buttonsPerPage = 6;
    bool equipOnSelect = false;
    std::vector<Catalogue> pages;

    std::vector<std::string> adCalls;
    ads_testing::ScriptedAds* ads = nullptr;
    ShopViewer* viewer = nullptr;
    // One entry for each page, in the order of pages.
    std::vector<PageWidgets> built;

    // Builds and starts the level; the viewer's start step runs in the first frame.
    void Start() {
        Catalogue all;
        for (const Catalogue& page : pages) {
            all.items.insert(all.items.end(), page.items.begin(), page.items.end());
        }
        all.gifts = gifts_;
        LoadCatalogue(all);
        // The event below must come after this frame, so that whatever subscribes in a start step
        // is there to hear it.
        Frames(1);
        Templates::Observer::Instance().OnStartGame.Raise();
    }

    // Takes the groups from pages and not from the merged catalogue, so each page keeps a group
    // under its own name. The gifts do come from the argument.
    void BuildSingletons(const Catalogue& all) override {
        engine::GameObject& items = world.CreateObject("Items");
        std::vector<std::shared_ptr<const InventorySystem::InventoryItemsGroup>> inventoryGroups;
        std::vector<std::shared_ptr<const ShopSystem::ShopItemsGroup>> shopGroups;
        for (const Catalogue& page : pages) {
            inventoryGroups.push_back(InventoryGroup(page));
            shopGroups.push_back(ShopGroup(page));
        }
        items.AddComponent<InventorySystem::Inventory>()._itemsGroups = inventoryGroups;
        auto& shopComponent = items.AddComponent<ShopSystem::Shop>();
        shopComponent._itemsGroups = shopGroups;
        shopComponent._currencySprites = CurrencySprites();
        items.AddComponent<GiftSystem::GiftsQueue>()._receivingQueue = all.gifts;
        engine::GameObject& hub = world.CreateObject("Hub");
        hub.AddComponent<Templates::Observer>();
        hub.AddComponent<Templates::DelayHandler>();
        // The starting balance is handed over here, which is why coins must be set before Start.
        hub.AddComponent<Templates::PlayerWallet>().defaultCoins = coins;
        world.CreateObject("Ads").AddComponent<Templates::Ads::AdsManager>();
        BuildViewer();
    }

    // Passes a RectTransform at creation, so each child can be laid out as an interface element
    // and used with RectOf.
    engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& child =
            world.CreateObject(name, std::make_unique<engine::RectTransform>());
        child.transform().SetParent(&parent.transform());
        return child;
    }
    template <class W>
    W& Widget(engine::GameObject& parent, const std::string& name) {
        // Puts the component on a new child object of its own, so it can be shown or hidden
        // without its siblings.
        return Child(parent, name).AddComponent<W>();
    }

    void BuildViewer() {
        // Entries from an earlier load would point into a scene that has been replaced.
        built.clear();
        engine::GameObject& root =
            world.CreateObject("Shop", std::make_unique<engine::RectTransform>());
        viewer = &root.AddComponent<ShopViewer>();
        // The open button hangs under the root and not under the window, so it stays active while
        // the window is closed.
        viewer->open = &Widget<engine::Button>(root, "Open");
        viewer->newItemIndicator = &Child(viewer->open->gameObject(), "New");
        engine::GameObject& container = Child(root, "Window");
        // The window starts closed, and a test has to click the open button to show it.
        container.SetActive(false);
        viewer->container = &container;
        viewer->close = &Widget<engine::Button>(container, "Close");
        for (const Catalogue& page : pages) {
            built.push_back(BuildPage(container, page));
            viewer->tabs.push_back(built.back().tab);
        }
    }

    PageWidgets BuildPage(engine::GameObject& container, const Catalogue& page) {
        PageWidgets widgets;
        engine::GameObject& pageObject = Child(container, page.group + " Page");
        widgets.tab = &pageObject.AddComponent<ExampleShopTab>();
        widgets.tab->rectTransform = engine::RectOf(pageObject);
        widgets.tab->_isItemsEquipable = true;
        widgets.tab->_equipOnSelect = equipOnSelect;
        // A group object separate from the one the Shop holds: name and item pointers agree, but
        // the address does not.
        widgets.tab->_shopItemsGroup = ShopGroup(page);
        engine::GameObject& tabObject = Child(container, page.group + " Tab");
        widgets.tabButton = &tabObject.AddComponent<TabButton>();
        widgets.tabButton->button = &tabObject.AddComponent<engine::Button>();
        widgets.tabButton->selectedImage = &Child(tabObject, "Selected");
        // Page and tab button refer to each other, so both links have to be set.
        widgets.tabButton->tabToOpen = widgets.tab;
        widgets.tab->openTabButton = widgets.tabButton;
        for (int i = 0; i < buttonsPerPage; ++i) {
            // The count comes from buttonsPerPage and not from the group, so a test can have spare
            // buttons or too few. Both lists receive the same buttons in the same order.
            widgets.buttons.push_back(&BuildItemButton(pageObject, i));
            widgets.tab->itemButtons.push_back(widgets.buttons.back());
        }
        widgets.buy = &BuildBuyButton(pageObject);
        widgets.tab->_buyButton = widgets.buy;
        widgets.equip = &Widget<engine::Button>(pageObject, "Equip");
        widgets.tab->_equipButton = widgets.equip;
        widgets.preview = &Widget<engine::Image>(pageObject, "Preview");
        // Hidden at first, so seeing it later proves that an item was selected.
        widgets.preview->gameObject().SetActive(false);
        widgets.tab->_itemView = widgets.preview;
        return widgets;
    }

    ShopItemButton& BuildItemButton(engine::GameObject& page, int index) {
        // A placeholder name by position; tests look the button up under its item's name after the
        // page has started.
        engine::GameObject& object = Child(page, "Item " + std::to_string(index));
        auto& button = object.AddComponent<ShopItemButton>();
        button.button = &object.AddComponent<engine::Button>();
        button.itemImage = &Widget<engine::Image>(object, "Icon");
        button.availableImage = &Child(object, "Owned");
        button.selectedImage = &Child(object, "Selected");
        button.equippedImage = &Child(object, "Equipped");
        button._lockedImage = &Widget<engine::Image>(object, "Lock");
        button._currencyImage = &Widget<engine::Image>(object, "Currency");
        button._priceAmountText = &Widget<engine::Text>(object, "Price");
        button.isNewItemImage = &Widget<engine::Image>(object, "New");
        return button;
    }

    BuyButton& BuildBuyButton(engine::GameObject& page) {
        engine::GameObject& object = Child(page, "Buy");
        auto& buy = object.AddComponent<BuyButton>();
        buy._button = &object.AddComponent<engine::Button>();
        buy.buttonGroup = &object.AddComponent<engine::CanvasGroup>();
        // The price block and the one-video block are siblings, so one can show while the other is
        // hidden. Text and currency image sit inside the price block and disappear with it.
        engine::GameObject& block = Child(object, "Price Block");
        buy._buyForBlock = &block;
        buy._priceAmountText = &Widget<engine::Text>(block, "Price");
        buy._currencyImage = &Widget<engine::Image>(block, "Currency");
        buy._oneVideoBlock = &Child(object, "One Video");
        return buy;
    }

    // A click as the button's listeners see it.
    static void Click(engine::Button& button) { button.onClick.Raise(); }
    void Click(ShopItemButton& button) { Click(*button.button); }
    void OpenShop() { Click(*viewer->open); }
    void CloseShop() { Click(*viewer->close); }

    // Reads the object's own flag and ignores its parents, so a buy button still counts as shown
    // after the window around it has closed.
    static bool Shown(const engine::GameObject& object) { return object.activeSelf(); }
    template <class W>
    static bool Shown(const engine::Ref<W>& widget) {
        return widget->gameObject().activeSelf();
    }
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object->activeSelf();
    }

    int Coins() { return Templates::PlayerWallet::Instance().GetCurrencyCurrentValue("Coin"); }
    // Fires the provider's reward callback. A test must have started the level and asked for a
    // video beforehand.
    void WatchVideo() { ads->rewardedRewarded(); }

    // Copied into the gift queue by Start; empty unless a fixture fills it first.
    std::vector<GiftSystem::GiftItemDataPtr> gifts_;
};

}  // namespace items_testing
