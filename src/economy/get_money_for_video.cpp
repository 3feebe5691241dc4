/*
 * Trades a watched rewarded video for coins. A press binds the reward handler and then asks the
 * ads manager for the video; the reward event starts the coin flight and credits the wallet. The
 * flight is only a picture of the payment, and the two do not wait for each other.
 */
#include "economy/get_money_for_video.hpp"

#include "ads/ads_manager.hpp"
#include "ads/rewarded_video_placement.hpp"
#include "core/required.hpp"
#include "economy/coin_animator.hpp"
#include "economy/currency_type.hpp"
#include "economy/currency_viewer.hpp"
#include "economy/player_wallet.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/ui/button.hpp"

namespace Templates::UI {

void GetMoneyForVideo::Reflect(engine::TypeBuilder<GetMoneyForVideo>& type) {
    type.Field<&GetMoneyForVideo::_moneyAmount>("_moneyAmount")
        .Field<&GetMoneyForVideo::button>("button")
        .Field<&GetMoneyForVideo::coinsMoveFrom>("coinsMoveFrom");
}

void GetMoneyForVideo::OnCreate() {
    Required(button, kTypeName, "button").onClick.Add<&GetMoneyForVideo::TryGetMoneyForVideo>(this);
}

void GetMoneyForVideo::TryGetMoneyForVideo() {
    Ads::AdsManager& ads = Ads::AdsManager::Instance();
    // The ads manager outlives the scene; a bound handler is never called on a destroyed button.
    ads.onRewardedAdRewarded.Add<&GetMoneyForVideo::OnVideoRewarded>(this);
    // Requested after the handler is bound, so a reward raised during this call is not missed.
    ads.ShowRewardedAd(EnumName(Ads::RewardedVideoPlacement::Shop_Coins));
}

void GetMoneyForVideo::OnVideoRewarded() {
    CoinAnimator::Instance().SpawnMovingCoins(coinsMoveFrom,
                                              CurrencyViewer::Instance().CoinImage());
    // The wallet raises its change event here, so the coin counter shows the full amount at once,
    // while the coins are still flying.
    PlayerWallet::Instance().IncreaseCurrency(EnumName(CurrencyType::Coin), _moneyAmount);
}

}  // namespace Templates::UI
