/*
 * Pays the coins of a won level, plainly or multiplied. ShowPanel stores the reward and the
 * callback, starts the needle, whose reports update the coin text, and reveals the no-thanks
 * button after a delay. Pressing the reward button fixes the multiplier and asks for a rewarded
 * video: success pays the product, while a failed video or the no-thanks button pays the plain
 * amount. Both payments end in Close, which calls the stored callback.
 */
#include "finish/reward_multiplier_panel.hpp"

#include "ads/ads_manager.hpp"
#include "ads/rewarded_video_placement.hpp"
#include "core/delay_handler.hpp"
#include "core/required.hpp"
#include "economy/coin_animator.hpp"
#include "economy/currency_type.hpp"
#include "economy/currency_viewer.hpp"
#include "economy/player_wallet.hpp"
#include "engine/base/format.hpp"
#include "engine/base/saturating.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"
#include "engine/world/game_object.hpp"
#include "finish/rewarded_multiplier_indicator.hpp"

namespace Templates::UI::RewardMultiplier {

namespace {

// Runs a method of the panel later; a bound handler is never called once the panel has gone.
template <void (RewardMultiplierPanel::*Method)()>
engine::Callback<> Later(RewardMultiplierPanel& panel) {
    return engine::Callback<>::Bind<Method>(&panel);
}

}  // namespace

void RewardMultiplierPanel::Reflect(engine::TypeBuilder<RewardMultiplierPanel>& type) {
    type.Field<&RewardMultiplierPanel::multiplierIndicator>("multiplierIndicator")
        .Field<&RewardMultiplierPanel::coinsMoveFrom>("coinsMoveFrom")
        .Field<&RewardMultiplierPanel::coinsText>("coinsText")
        .Field<&RewardMultiplierPanel::getRewardButton>("getRewardButton")
        .Field<&RewardMultiplierPanel::getRewardButtonCanvas>("getRewardButtonCanvas")
        .Field<&RewardMultiplierPanel::showNoThanksDelay>("showNoThanksDelay")
        .Field<&RewardMultiplierPanel::noThanksButton>("noThanksButton")
        .Field<&RewardMultiplierPanel::ShowCoinsDelay>("ShowCoinsDelay");
}

void RewardMultiplierPanel::ShowPanel(std::int32_t rewardForCurrentLevel, Action onPanelClosed) {
    _onPanelClosed = std::move(onPanelClosed);
    RewardedMultiplierIndicator& indicator =
        Required(multiplierIndicator, kTypeName, "multiplierIndicator");
    indicator.gameObject().SetActive(true);
    // The reward is set before the count starts, because a reported multiplier is multiplied by it
    // for the coin text. Clearing the flag opens this showing for one payment.
    _rewardForCurrentLevel = rewardForCurrentLevel;
    _rewardGiven = false;
    indicator.StartCount(
        engine::Callback<std::int32_t>::Bind<&RewardMultiplierPanel::UpdateMultiplierValue>(this));
    Required(getRewardButton, kTypeName, "getRewardButton")
        .onClick.Add<&RewardMultiplierPanel::TryMultiplyReward>(this);
    DelayHandler::Instance().DelayedCallCoroutine(
        showNoThanksDelay, Later<&RewardMultiplierPanel::ShowNoThanksButton>(*this));
}

void RewardMultiplierPanel::UpdateMultiplierValue(std::int32_t value) {
    _currentMultiplierValue = value;
    // One factor is widened to 64 bits before the multiplication, so the shown product cannot
    // overflow; 5 times 125 reads 625.
    Required(coinsText, kTypeName, "coinsText")
        .SetText(engine::ToText(static_cast<std::int64_t>(value) * _rewardForCurrentLevel));
}

void RewardMultiplierPanel::ShowNoThanksButton() {
    engine::Button& button = Required(noThanksButton, kTypeName, "noThanksButton");
    button.gameObject().SetActive(true);
    button.onClick.Add<&RewardMultiplierPanel::GetNormalReward>(this);
}

void RewardMultiplierPanel::TryMultiplyReward() {
    engine::CanvasGroup& canvas =
        Required(getRewardButtonCanvas, kTypeName, "getRewardButtonCanvas");
    // The button is dimmed and locked at once, so that further presses do not ask for another
    // video.
    canvas.alpha = 0.5f;
    canvas.interactable = false;
    RewardedMultiplierIndicator& indicator =
        Required(multiplierIndicator, kTypeName, "multiplierIndicator");
    // The needle stops before its band is read, so the multiplier that is paid stays the one at
    // the press.
    indicator.StopCount();
    // The band under the needle now is what the player pressed for, even before the needle's first
    // moving frame has reported one.
    _currentMultiplierValue = indicator.CurrentMultiplier();
    // The ads manager outlives the scene, so its handlers hold the panel only by handle.
    Ads::AdsManager& ads = Ads::AdsManager::Instance();
    ads.onRewardedAdRewarded.Add(Later<&RewardMultiplierPanel::GetMultipliedReward>(*this));
    ads.onRewardedAdFailedOrDiscarded.Add(Later<&RewardMultiplierPanel::GetNormalReward>(*this));
    ads.ShowRewardedAd(EnumName(Ads::RewardedVideoPlacement::CoinMultiplicator));
}

void RewardMultiplierPanel::GetNormalReward() {
    // Both the no-thanks button and a failed video lead here; whichever comes second finds the
    // reward paid and leaves without closing again.
    if (_rewardGiven) {
        return;
    }
    Credit(_rewardForCurrentLevel);
    Close();
}

void RewardMultiplierPanel::GetMultipliedReward() {
    // If no-thanks was pressed before the video's reward arrives, the plain amount has been paid
    // already and the multiplied one is dropped.
    if (_rewardGiven) {
        return;
    }
    // The product stops at the integer limit instead of wrapping round; 125 at x5 credits 625.
    Credit(engine::SaturatingMultiply(_rewardForCurrentLevel, _currentMultiplierValue));
    CoinAnimator::Instance().SpawnMovingCoins(coinsMoveFrom,
                                              CurrencyViewer::Instance().CoinImage());
    // The wallet is already credited, so this delay, two seconds by default, just leaves the coins
    // time to move before the panel closes.
    DelayHandler::Instance().DelayedCallCoroutine(ShowCoinsDelay,
                                                  Later<&RewardMultiplierPanel::Close>(*this));
}

void RewardMultiplierPanel::Credit(std::int32_t coins) {
    // Set before the wallet is touched, so a payment attempted while the wallet is being changed
    // would already be turned away.
    _rewardGiven = true;
    PlayerWallet::Instance().IncreaseCurrency(EnumName(CurrencyType::Coin), coins);
}

void RewardMultiplierPanel::Close() {
    // Hides the indicator's object, the one ShowPanel activated, and not the panel's own; an empty
    // callback is skipped.
    Required(multiplierIndicator, kTypeName, "multiplierIndicator").gameObject().SetActive(false);
    if (_onPanelClosed) {
        _onPanelClosed();
    }
}

}  // namespace Templates::UI::RewardMultiplier
