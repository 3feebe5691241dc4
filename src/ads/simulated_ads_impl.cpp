/*
 * Forwards the provider interface to a SimulatedAdvert, which holds the loading state, plays the
 * adverts and keeps the subscribed callbacks. The advert is reached through a reference that may
 * come back null, so each call checks it first and then does nothing or answers false. The
 * destructor tells the advert to forget its subscriber.
 */
#include "ads/simulated_ads_impl.hpp"

namespace Templates::Ads {

SimulatedAdsImpl::SimulatedAdsImpl(engine::World& world, const SimulatedAdsSettings& settings)
    : advert_(SimulatedAdvert::Create(world, settings)) {}

// The advert screen may outlive the manager that owns this provider; it must not call it then.
SimulatedAdsImpl::~SimulatedAdsImpl() {
    if (SimulatedAdvert* advert = advert_.Get()) {
        advert->Forget();
    }
}

// Starts the first rewarded load; interstitials and banners wait for their own load calls.
void SimulatedAdsImpl::Initialize() {
    if (SimulatedAdvert* advert = advert_.Get()) {
        advert->LoadRewarded();
    }
}

void SimulatedAdsImpl::LoadInterstitial() {
    if (SimulatedAdvert* advert = advert_.Get()) {
        advert->LoadInterstitial();
    }
}

void SimulatedAdsImpl::LoadBanner() {
    if (SimulatedAdvert* advert = advert_.Get()) {
        advert->LoadBanner();
    }
}

// Each assignment replaces the callback set before, so the advert serves one subscriber at a time.
void SimulatedAdsImpl::SubscribeToHandleInterstitialAd(Event ready, ErrorEvent loadFailed,
                                                       ErrorEvent displayFailed, Event closed) {
    if (SimulatedAdvert* advert = advert_.Get()) {
        advert->onInterstitialReady = ready;
        advert->onInterstitialLoadFailed = loadFailed;
        advert->onInterstitialDisplayFailed = displayFailed;
        advert->onInterstitialClosed = closed;
    }
}

void SimulatedAdsImpl::SubscribeToHandleRewardedAd(AvailabilityEvent availability,
                                                   ErrorEvent showFailed, Event closed,
                                                   Event rewarded) {
    if (SimulatedAdvert* advert = advert_.Get()) {
        advert->onRewardedAvailabilityChanged = availability;
        advert->onRewardedShowFailed = showFailed;
        advert->onRewardedClosed = closed;
        advert->onRewarded = rewarded;
    }
}

void SimulatedAdsImpl::SubscribeToHandleBannerAd(ErrorEvent loadFailed) {
    if (SimulatedAdvert* advert = advert_.Get()) {
        advert->onBannerLoadFailed = loadFailed;
    }
}

// A missing advert counts as unavailable, which sends AdsManager down its refusal path instead of
// leaving a screen waiting for a callback.
bool SimulatedAdsImpl::IsInterstitialAvailable() {
    SimulatedAdvert* advert = advert_.Get();
    return advert != nullptr && advert->interstitialReady();
}

void SimulatedAdsImpl::ShowInterstitial() {
    if (SimulatedAdvert* advert = advert_.Get()) {
        // Consent is read at the moment of showing, so a change made after construction still
        // counts.
        advert->Show(SimulatedAdvert::Kind::Interstitial, HasUserConsent);
    }
}

bool SimulatedAdsImpl::IsRewardedVideoAvailable() {
    SimulatedAdvert* advert = advert_.Get();
    return advert != nullptr && advert->rewardedReady();
}

// The placement name is ignored: all placements play the same kind of advert.
void SimulatedAdsImpl::ShowRewardedVideo(std::string_view) {
    if (SimulatedAdvert* advert = advert_.Get()) {
        advert->Show(SimulatedAdvert::Kind::Rewarded, HasUserConsent);
    }
}

}  // namespace Templates::Ads
