/*
 * Runs the gift step that follows a won level's reward. OnStart takes the next gift from the queue
 * and prepares the pictures, bar and placement names, so it has to run before ShowPanel. ShowPanel
 * adds the level's progress and leads to a boost offer, an unlock offer or a delayed close. An
 * accepted offer hides its own panel and asks for a rewarded video, whose outcome handler carries
 * the chain on. The paths meet in Close, which hides the container and calls the callback given to
 * ShowPanel.
 */
#include "finish/gift_progress_update_panel.hpp"

#include "ads/ads_manager.hpp"
#include "core/delay_handler.hpp"
#include "core/required.hpp"
#include "engine/reflection/reflection.hpp"
#include "items/inventory/inventory.hpp"

namespace Templates::ItemSystems::GiftSystem::UI {

void GiftProgressUpdatePanel::Reflect(engine::TypeBuilder<GiftProgressUpdatePanel>& type) {
    type.Field<&GiftProgressUpdatePanel::_panelContainer>("_panelContainer")
        .Field<&GiftProgressUpdatePanel::_giftImage>("_giftImage")
        .Field<&GiftProgressUpdatePanel::_giftShadowImage>("_giftShadowImage")
        .Field<&GiftProgressUpdatePanel::_nextGiftProgress>("_nextGiftProgress")
        .Field<&GiftProgressUpdatePanel::_boostPanel>("_boostPanel")
        .Field<&GiftProgressUpdatePanel::_unlockPanel>("_unlockPanel");
}

// The pointer stays null when every gift had been received at start, which is why ShowPanel asks
// the queue before it calls this.
GiftItem& GiftProgressUpdatePanel::Gift() const {
    if (_nextGift == nullptr) {
        ThrowUnassigned(kTypeName, "_nextGift");
    }
    return *_nextGift;
}

NextGiftProgressBar& GiftProgressUpdatePanel::Bar() const {
    return Required(_nextGiftProgress, kTypeName, "_nextGiftProgress");
}

void GiftProgressUpdatePanel::OnStart() {
    Required(_panelContainer, kTypeName, "_panelContainer").SetActive(false);
    GiftsQueue& queue = GiftsQueue::Instance();
    _giftsQueue = &queue;
    if (queue.IsAllReceived()) {
        return;
    }
    // Keeps the address of the object that Next returned, not a copy, so progress added by this
    // panel lands on that same gift.
    _nextGift = &queue.Next();
    // The placement names are made with the scene, so that asking for a video allocates nothing.
    _boostPlacement = "Boost " + _nextGift->Name() + " Gift Progress";
    _unlockPlacement = "Unlock " + _nextGift->Name() + " Item To Use";
    Required(_giftImage, kTypeName, "_giftImage").sprite = _nextGift->Icon();
    Required(_giftShadowImage, kTypeName, "_giftShadowImage").sprite = _nextGift->Icon();
    Bar().Initialize(static_cast<float>(_nextGift->ReceiveProgress()));
}

void GiftProgressUpdatePanel::ShowPanel(Action onPanelClosed) {
    // Stored before the early exit below, because Close calls it on that path too.
    _onPanelClosed = std::move(onPanelClosed);
    Required(_panelContainer, kTypeName, "_panelContainer").SetActive(true);
    if (Required(_giftsQueue, kTypeName, "_giftsQueue").IsAllReceived()) {
        Close();
        return;
    }
    // The level's share may complete the gift and unlock its item.
    Gift().IncreaseProgress();
    Bar().UpdateVisualProgress(static_cast<float>(Gift().ReceiveProgress()));
    const GiftItem::GiftStatus status = Gift().CurrentStatus();
    if (status == GiftItem::GiftStatus::LockedCanBeBoosted) {
        Required(_boostPanel, kTypeName, "_boostPanel")
            .ShowPanel(Action::Bind<&GiftProgressUpdatePanel::TryBoostProgress>(this),
                       Action::Bind<&GiftProgressUpdatePanel::Close>(this));
        return;
    }
    ShowOfferFor(status);
}

// The unlock offer for a gift received into the shop at one video; any other state closes.
void GiftProgressUpdatePanel::ShowOfferFor(GiftItem::GiftStatus status) {
    if (status == GiftItem::GiftStatus::UnlockedToShopForOneVideo) {
        Required(_unlockPanel, kTypeName, "_unlockPanel")
            .ShowPanel(Action::Bind<&GiftProgressUpdatePanel::TryUnlockItemToUse>(this),
                       Action::Bind<&GiftProgressUpdatePanel::Close>(this));
        return;
    }
    CloseLater();
}

// The success step is a template argument, while the failure step is Close for both offers. Both
// are subscribed before the video is requested, so an outcome reported during that call still
// finds them.
template <auto OnRewarded>
void GiftProgressUpdatePanel::ShowRewardedVideo(const std::string& placement) {
    // The ads manager outlives the scene; bound handlers are never called on a destroyed panel.
    Ads::AdsManager& ads = Ads::AdsManager::Instance();
    ads.onRewardedAdFailedOrDiscarded.Add<&GiftProgressUpdatePanel::Close>(this);
    ads.onRewardedAdRewarded.Add<OnRewarded>(this);
    ads.ShowRewardedAd(placement);
}

void GiftProgressUpdatePanel::TryBoostProgress() {
    Required(_boostPanel, kTypeName, "_boostPanel").HidePanel();
    ShowRewardedVideo<&GiftProgressUpdatePanel::BoostProgress>(_boostPlacement);
}

void GiftProgressUpdatePanel::BoostProgress() {
    Gift().BoostProgress();
    Bar().UpdateVisualProgress(static_cast<float>(Gift().ReceiveProgress()));
    // The state is judged afresh after the boost: a gift now at one video gets the unlock offer,
    // while one that could still be boosted gets no second boost offer and closes after the delay.
    ShowOfferFor(Gift().CurrentStatus());
}

void GiftProgressUpdatePanel::TryUnlockItemToUse() {
    Required(_unlockPanel, kTypeName, "_unlockPanel").HidePanel();
    ShowRewardedVideo<&GiftProgressUpdatePanel::UnlockItemToUse>(_unlockPlacement);
}

void GiftProgressUpdatePanel::UnlockItemToUse() {
    // The gift's name is the lookup key, so the inventory item has to carry the same name.
    InventorySystem::Inventory::Instance().GetItem(Gift().Name()).UnlockToUse();
    Close();
}

// The two-second delay outlasts the bar's one-second count, so the final percentage can be read
// before the panel closes.
void GiftProgressUpdatePanel::CloseLater() {
    DelayHandler::Instance().DelayedCallCoroutine(
        ShowProgressDelay, Action::Bind<&GiftProgressUpdatePanel::Close>(this));
}

void GiftProgressUpdatePanel::Close() {
    // The container is hidden before the callback runs, since the callback may go on to load the
    // next scene.
    Required(_panelContainer, kTypeName, "_panelContainer").SetActive(false);
    if (_onPanelClosed) {
        _onPanelClosed();
    }
}

}  // namespace Templates::ItemSystems::GiftSystem::UI
