/*
 * Runs the shop window: its buttons open and close it, its tabs pick the page in front, and the
 * end of a level hides it. OnStart prepares each page and connects the events; from then on wallet
 * changes refresh the item buttons and the new-item mark. The viewer holds no item state itself
 * but asks every page in turn, so an unset entry in tabs is an error for all of these paths.
 */
#include "items/shop_ui/shop_viewer.hpp"

#include "core/observer.hpp"
#include "core/required.hpp"
#include "economy/player_wallet.hpp"
#include "engine/reflection/reflection.hpp"
#include "items/shop_ui/tab_button.hpp"

namespace Templates::ItemSystems::ShopSystem::UI {

void ShopViewer::Reflect(engine::TypeBuilder<ShopViewer>& type) {
    type.Field<&ShopViewer::container>("container")
        .Field<&ShopViewer::open>("open")
        .Field<&ShopViewer::close>("close")
        .Field<&ShopViewer::newItemIndicator>("newItemIndicator")
        .Field<&ShopViewer::tabs>("tabs");
}

// The index is not checked here; callers keep it below tabs.size().
ShopTab& ShopViewer::Tab(std::size_t index) const {
    return Required(tabs[index], kTypeName, "tabs");
}

void ShopViewer::OnStart() {
    Required(open, kTypeName, "open").onClick.Add<&ShopViewer::OpenShop>(this);
    Required(close, kTypeName, "close").onClick.Add<&ShopViewer::CloseShop>(this);
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        ShopTab& tab = Tab(i);
        // Pages are initialised before the first UpdateNewItemsIndication below, which already
        // asks them for fresh items.
        tab.Initialize();
        tab.OpenTabButton().OnClickedOpenTab.Add<&ShopViewer::SwitchTabs>(this);
    }
    UpdateNewItemsIndication();
    // The pages follow every wallet change, also while the window is closed.
    PlayerWallet& wallet = PlayerWallet::Instance();
    wallet.OnCurrencyChanged.Add<&ShopViewer::UpdateTabsItemsStatuses>(this);
    wallet.OnCurrencyChanged.Add<&ShopViewer::UpdateNewItemsIndication>(this);
    Observer& hub = Observer::Instance();
    // Winning and losing end the same way, and nothing in this class activates the object again.
    hub.OnWinLevel.Add<&ShopViewer::Hide>(this);
    hub.OnLoseLevel.Add<&ShopViewer::Hide>(this);
}

void ShopViewer::OpenShop() {
    Required(open, kTypeName, "open").gameObject().SetActive(false);
    Required(container, kTypeName, "container").SetActive(true);
    // Refreshes the pages on opening as well, which catches changes that came without a wallet
    // event, such as an item being unlocked.
    UpdateTabsItemsStatuses();
}

void ShopViewer::CloseShop() {
    Required(open, kTypeName, "open").gameObject().SetActive(true);
    Required(container, kTypeName, "container").SetActive(false);
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        Tab(i).OnShopClosed();
    }
    // Comes after the OnShopClosed calls, so that a page which clears its new marks on closing is
    // counted in its final state.
    UpdateNewItemsIndication();
}

void ShopViewer::Hide() {
    gameObject().SetActive(false);
}

void ShopViewer::SwitchTabs(ShopTab* clickedTab) {
    // Checked before the loop, so a tab button without a page throws while the current selection
    // is still intact.
    if (clickedTab == nullptr) {
        throw engine::NullReferenceError("Reference to shop tab in tab button is null.");
    }
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        ShopTab& tab = Tab(i);
        // Only the matching page is moved to the front, so the order of the tabs does not matter.
        // A page that is not in the list would leave every tab deselected.
        tab.SetSelected(&tab == clickedTab);
    }
}

void ShopViewer::UpdateTabsItemsStatuses() {
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        Tab(i).UpdateItemsStatuses();
    }
}

void ShopViewer::UpdateNewItemsIndication() {
    bool fresh = false;
    // Stops at the first page with something new: if the second of four has it, the last two are
    // not asked. With no tabs the mark is switched off.
    for (std::size_t i = 0; i < tabs.size() && !fresh; ++i) {
        fresh = Tab(i).HasFreshItems();
    }
    Required(newItemIndicator, kTypeName, "newItemIndicator").SetActive(fresh);
}

}  // namespace Templates::ItemSystems::ShopSystem::UI
