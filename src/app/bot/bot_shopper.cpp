/*
 * Walks the shop as a state machine that gives at most one tap per call of Next. A visit goes from
 * Open to Tab for a page, then through Item, Buy and Equip for each button, back to Tab for the
 * next page, and to Close when no page is left. Apart from Open, which is retried, a phase moves
 * on whether or not its tap was found, so a missing tap skips a step and does not hold up the
 * visit. Buying and equipping go by the page's last clicked button, so the item's tap has to be
 * handled before them.
 */
#include "app/bot/bot_shopper.hpp"

#include <utility>

#include "app/game/screen_point.hpp"
#include "engine/base/format.hpp"
#include "engine/base/log.hpp"
#include "engine/world/world.hpp"
#include "items/shop/shop.hpp"
#include "items/shop_ui/shop_viewer.hpp"
#include "items/shop_ui/tab_button.hpp"
#include "items/shop_ui/universal_shop_tab.hpp"

namespace app {

namespace {

// The open button takes taps only once the level's layout has been made, a frame or so after the
// level comes; a shop that stays out of reach longer is left alone for this level.
constexpr int kOpenWaitFrames = 30;

using Templates::ItemSystems::ShopSystem::Shop;
using Templates::ItemSystems::ShopSystem::UI::ShopViewer;
using Templates::ItemSystems::ShopSystem::UI::UniversalShopTab;

// Null stands both for an index past the last tab and for a tab of another type; either one sends
// Next to Close.
UniversalShopTab* Page(ShopViewer* viewer, std::size_t index) {
    if (viewer == nullptr || index >= viewer->tabs.size()) {
        return nullptr;
    }
    return dynamic_cast<UniversalShopTab*>(viewer->tabs[index].Get());
}

}  // namespace

ShopViewer* BotShopper::Viewer() const {
    return viewer_.Get();
}

bool BotShopper::Begin(bool watchVideos) {
    watchVideos_ = watchVideos;
    viewer_ = world_.FindObjectOfType<ShopViewer>();
    // Without a viewer the phase is Done at once, so active() answers false and the visit never
    // starts.
    phase_ = viewer_ ? Phase::Open : Phase::Done;
    page_ = 0;
    item_ = 0;
    openWaits_ = 0;
    bought_ = false;
    return active();
}

std::optional<engine::Vec2> BotShopper::Next() {
    ShopViewer* viewer = Viewer();
    // A viewer that is gone or hidden ends the visit in any phase. OpenWindow relies on this check
    // when it uses Viewer() without one of its own.
    if (viewer == nullptr || !viewer->gameObject().activeInHierarchy()) {
        phase_ = Phase::Done;
        return std::nullopt;
    }
    switch (phase_) {
        case Phase::Open:
            return OpenWindow();
        case Phase::Tab: {
            UniversalShopTab* page = Page(viewer, page_);
            if (page == nullptr) {
                phase_ = Phase::Close;
                return std::nullopt;
            }
            phase_ = Phase::Item;
            return TapPoint(world_, page->OpenTabButton().button.Get());
        }
        case Phase::Item:
            return NextItem();
        case Phase::Buy:
            phase_ = Phase::Equip;
            return TryBuy();
        case Phase::Equip:
            phase_ = Phase::Item;
            // The index moves on before TryEquip runs, which does no harm there: TryEquip works
            // from the page and its last click, not from item_.
            ++item_;
            return TryEquip();
        case Phase::Close:
            phase_ = Phase::Done;
            world_.log().Info("autoplay: closes the shop");
            return TapPoint(world_, viewer->close.Get());
        case Phase::Done:
            break;
    }
    return std::nullopt;
}

std::optional<engine::Vec2> BotShopper::OpenWindow() {
    std::optional<engine::Vec2> tap = TapPoint(world_, Viewer()->open.Get());
    if (tap) {
        phase_ = Phase::Tab;
        // Only calls without a tap are counted. With a limit of 30, the 31st of them gives up.
        world_.log().Info("autoplay: opens the shop");
    } else if (++openWaits_ > kOpenWaitFrames) {
        phase_ = Phase::Done;
    }
    return tap;
}

// Empty when the page is missing or has no last clicked button.
std::string BotShopper::LastClickedName() const {
    UniversalShopTab* page = Page(Viewer(), page_);
    auto* last = page != nullptr ? page->LastClickedButton() : nullptr;
    return last != nullptr ? last->gameObject().name() : std::string();
}

std::optional<engine::Vec2> BotShopper::NextItem() {
    UniversalShopTab* page = Page(Viewer(), page_);
    // Buttons beyond the page's group stay hidden: the page is done at the first of them.
    auto* button = page != nullptr && item_ < page->itemButtons.size()
                       ? page->itemButtons[item_].Get()
                       : nullptr;
    // Turning the page costs one call without a tap. The Tab phase then finds out whether page_
    // has run past the last tab.
    if (button == nullptr || !button->gameObject().activeInHierarchy()) {
        ++page_;
        item_ = 0;
        phase_ = Phase::Tab;
        return std::nullopt;
    }
    phase_ = Phase::Buy;
    return TapPoint(world_, button->button.Get());
}

std::optional<engine::Vec2> BotShopper::TryBuy() {
    UniversalShopTab* page = Page(Viewer(), page_);
    const std::string name = LastClickedName();
    // A null page gives an empty name, so the name must be tested before the page is read.
    if (name.empty() || !page->_buyButton) {
        return std::nullopt;
    }
    // Coins are spent, and videos watched when the visit allows; a gem price buys nothing.
    auto& item = Shop::Instance().GetItem(name);
    const bool coins = item.CurrencyType() == Templates::CurrencyType::Coin;
    const bool video = item.CurrencyType() == Templates::CurrencyType::Video && watchVideos_;
    if (!coins && !video) {
        return std::nullopt;
    }
    std::optional<engine::Vec2> tap = TapPoint(world_, page->_buyButton->_button.Get());
    if (tap) {
        // Set only together with a tap, so an item passed over for its price or for a hidden
        // button is not equipped in the next phase.
        bought_ = true;
        world_.log().Info(
            coins ? engine::Format("autoplay: buys {0} for {1} coins", name, item.PriceAmount())
                  : engine::Format("autoplay: watches a video for {0}", name));
    }
    return tap;
}

std::optional<engine::Vec2> BotShopper::TryEquip() {
    // What the bot has just bought it wears; what it owned before it leaves as it was.
    if (!std::exchange(bought_, false)) {
        return std::nullopt;
    }
    UniversalShopTab* page = Page(Viewer(), page_);
    std::optional<engine::Vec2> tap =
        page != nullptr ? TapPoint(world_, page->_equipButton.Get()) : std::nullopt;
    if (tap) {
        world_.log().Info(engine::Format("autoplay: equips {0}", LastClickedName()));
    }
    return tap;
}

}  // namespace app
