#pragma once

#include "ads/ads_impl.hpp"

namespace Templates::Ads {

// The provider of a build without an advert network: it does nothing, calls back never and
// reports every advert as available, so a rewarded flow with it waits for ever. Tests derive from
// it to change the few answers they need.
class AdsDummyImpl : public IAdsImpl {
public:
    void Initialize() override {}
    void LoadInterstitial() override {}
    void LoadBanner() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void DestroyBanner() override {}
    void SubscribeToHandleInterstitialAd(Event, ErrorEvent, ErrorEvent, Event) override {}
    void SubscribeToHandleRewardedAd(AvailabilityEvent, ErrorEvent, Event, Event) override {}
    void SubscribeToHandleBannerAd(ErrorEvent) override {}
    bool IsInterstitialAvailable() override { return true; }
    void ShowInterstitial() override {}
    bool IsRewardedVideoAvailable() override { return true; }
    void ShowRewardedVideo(std::string_view) override {}
};

}  // namespace Templates::Ads
