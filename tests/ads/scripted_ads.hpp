/*
 * Stands in for an advert network by doing nothing by itself: commands and subscriptions are
 * written to the test's list, and the manager's callbacks are kept in public members. The manager
 * has to subscribe before a test can raise an event through them. Availability is answered from
 * two flags that the test may change at any time.
 */
#pragma once

#include <string>
#include <vector>

#include "ads/ads_impl.hpp"

namespace ads_testing {

// A provider driven by the test: it records every call in order and raises the subscribed events
// when the test says so.
class ScriptedAds final : public Templates::Ads::IAdsImpl {
public:
    // Keeps a reference, so the list must outlive this provider.
    explicit ScriptedAds(std::vector<std::string>& calls) : calls_(calls) {}

    // Both start as available, so a test has to ask for a refusal.
    bool interstitialAvailable = true;
    bool rewardedAvailable = true;

    void Initialize() override { calls_.push_back("Initialize"); }
    void LoadInterstitial() override { calls_.push_back("LoadInterstitial"); }
    void LoadBanner() override { calls_.push_back("LoadBanner"); }
    void ShowBanner() override { calls_.push_back("ShowBanner"); }
    void HideBanner() override { calls_.push_back("HideBanner"); }
    void DestroyBanner() override { calls_.push_back("DestroyBanner"); }
    // Subscribing again replaces the stored callbacks; there is one set, not a list.
    void SubscribeToHandleInterstitialAd(Event ready, ErrorEvent loadFailed,
                                         ErrorEvent displayFailed, Event closed) override {
        calls_.push_back("SubscribeInterstitial");
        interReady = ready;
        interLoadFailed = loadFailed;
        interDisplayFailed = displayFailed;
        interClosed = closed;
    }
    void SubscribeToHandleRewardedAd(AvailabilityEvent availability, ErrorEvent showFailed,
                                     Event closed, Event rewarded) override {
        calls_.push_back("SubscribeRewarded");
        rewardedAvailability = availability;
        rewardedShowFailed = showFailed;
        rewardedClosed = closed;
        rewardedRewarded = rewarded;
    }
    void SubscribeToHandleBannerAd(ErrorEvent loadFailed) override {
        calls_.push_back("SubscribeBanner");
        bannerLoadFailed = loadFailed;
    }
    // The availability queries leave no entry, so the recorded order does not depend on how often
    // the manager asks.
    bool IsInterstitialAvailable() override { return interstitialAvailable; }
    void ShowInterstitial() override { calls_.push_back("ShowInterstitial"); }
    bool IsRewardedVideoAvailable() override { return rewardedAvailable; }
    // The placement follows a space, as in "ShowRewardedVideo Shop_Coins", so a test can check
    // both in one comparison.
    void ShowRewardedVideo(std::string_view placementName) override {
        calls_.push_back("ShowRewardedVideo " + std::string(placementName));
    }

    Event interReady, interClosed, rewardedClosed, rewardedRewarded;
    ErrorEvent interLoadFailed, interDisplayFailed, rewardedShowFailed, bannerLoadFailed;
    AvailabilityEvent rewardedAvailability;

private:
    std::vector<std::string>& calls_;
};

}  // namespace ads_testing
