#pragma once

#include "ads/ads_impl.hpp"
#include "ads/simulated_advert.hpp"
#include "engine/world/object.hpp"

namespace engine {
class World;
}

namespace Templates::Ads {

// The provider of the offline game: its adverts play on a screen of their own (SimulatedAdvert),
// a watched rewarded video rewards and then closes, and a share of loads fails to fill.
class SimulatedAdsImpl final : public IAdsImpl {
public:
    SimulatedAdsImpl(engine::World& world, const SimulatedAdsSettings& settings);
    ~SimulatedAdsImpl() override;

    void Initialize() override;
    void LoadInterstitial() override;
    void LoadBanner() override;
    void ShowBanner() override {}
    void HideBanner() override {}
    void DestroyBanner() override {}
    void SubscribeToHandleInterstitialAd(Event onInterstitialAdReadyEvent,
                                         ErrorEvent onInterstitialAdLoadFailedEvent,
                                         ErrorEvent onInterstitialAdFailedToDisplayEvent,
                                         Event onInterstitialAdClosedEvent) override;
    void SubscribeToHandleRewardedAd(AvailabilityEvent onRewardedVideoAvailabilityChangedEvent,
                                     ErrorEvent onRewardedVideoAdShowFailedEvent,
                                     Event onRewardedVideoAdClosedEvent,
                                     Event onRewardedVideoAdRewardedEvent) override;
    void SubscribeToHandleBannerAd(ErrorEvent onBannerLoadFailedEvent) override;
    bool IsInterstitialAvailable() override;
    void ShowInterstitial() override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo(std::string_view placementName) override;

    SimulatedAdvert* advert() const { return advert_.Get(); }

private:
    engine::Ref<SimulatedAdvert> advert_;
};

}  // namespace Templates::Ads
