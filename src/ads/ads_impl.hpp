#pragma once

#include <string>
#include <string_view>

#include "engine/base/callback.hpp"

namespace Templates::Ads {

// An advert provider. It raises the subscribed callbacks later, on the main thread, as its network
// reports; for every rewarded video it is asked to show it reports at least one outcome, and of a
// reward and a close of one video, the reward first.
class IAdsImpl {
public:
    using Event = engine::Callback<>;
    using ErrorEvent = engine::Callback<const std::string&>;
    using AvailabilityEvent = engine::Callback<bool>;

    virtual ~IAdsImpl() = default;

    // Whether the player allows analytics, told by the publisher's kit; a provider asks its
    // network for personalised adverts only with it.
    bool HasUserConsent = false;

    virtual void Initialize() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void LoadBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual void SubscribeToHandleInterstitialAd(Event onInterstitialAdReadyEvent,
                                                 ErrorEvent onInterstitialAdLoadFailedEvent,
                                                 ErrorEvent onInterstitialAdFailedToDisplayEvent,
                                                 Event onInterstitialAdClosedEvent) = 0;
    virtual void SubscribeToHandleRewardedAd(
        AvailabilityEvent onRewardedVideoAvailabilityChangedEvent,
        ErrorEvent onRewardedVideoAdShowFailedEvent, Event onRewardedVideoAdClosedEvent,
        Event onRewardedVideoAdRewardedEvent) = 0;
    virtual void SubscribeToHandleBannerAd(ErrorEvent onBannerLoadFailedEvent) = 0;
    virtual bool IsInterstitialAvailable() = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo(std::string_view placementName) = 0;
};

}  // namespace Templates::Ads
