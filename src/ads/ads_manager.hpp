/*
 * Declares the component that stands between the game's screens and a single IAdsImpl. Screens use
 * the public methods and lists, while the private On... handlers are bound to the provider in
 * OnCreate and turn its events into list calls, reloads and freezes. The provider is owned here,
 * and the subscriptions it holds point back to this object.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ads/ads_impl.hpp"
#include "core/singleton.hpp"
#include "engine/base/callback_list.hpp"

namespace engine {
// Declared here so that Reflect can be named without including the reflection header.
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::Ads {

// The game's one door to advertising. It keeps the rules for interstitials, retries failed loads
// with a growing delay, and turns the provider's events into three callback lists that a screen
// subscribes to before it asks for an advert; all three are emptied after every outcome.
class AdsManager : public Singleton<AdsManager> {
public:
    ENGINE_TYPE_NAME("Templates.Ads.AdsManager")

    static constexpr std::string_view PrefsIsAdsEnabled = "IsAdsEnabled";

    AdsManager();
    ~AdsManager() override;

    // Seconds of real time without interstitials after a closed interstitial or a rewarded video.
    float interFreezeTime = 0;
    // Lowest displayed level number at which an interstitial may appear.
    std::int32_t minLevelToShowInter = 0;

    // Raised for refused requests too, so it does not prove that an advert was seen.
    engine::CallbackList<> onInterAdShowedOrFailed;
    engine::CallbackList<> onRewardedAdFailedOrDiscarded;
    engine::CallbackList<> onRewardedAdRewarded;

    bool AdsEnabled() const;
    // The choice is stored in the prefs; rewarded videos remain available.
    void DisableInterAndBannerAds();
    void ShowInterstitialAd();
    void ShowRewardedAd(std::string_view placementName);
    bool IsRewardedReady();
    void ClearAdEvents();

    bool IsInterFreezed() const { return isInterFreezed; }
    std::int32_t InterRetryAttempt() const { return interRetryAttempt; }
    std::int32_t BannerRetryAttempt() const { return bannerRetryAttempt; }
    // OnCreate may replace the provider, which would leave a reference taken earlier dangling.
    IAdsImpl& Impl() { return *_impl; }

    static void Reflect(engine::TypeBuilder<AdsManager>& type);

    void OnCreate() override;

private:
    void InitializeAds();
    void SubscribeToHandleRewardedAd();
    void SubscribeToHandleBannerAd();
    void SubscribeToHandleInterstitialAd();
    void LoadBanner();
    void LoadInterstitial();
    void CallInterShownOrFailedAndClearEvents();
    void RunAndClearEvents(engine::CallbackList<>& list);
    void FreezeInterShow();
    engine::Routine FreezeRoutine();
    void ScheduleAfterBackOff(std::int32_t attempt, engine::Callback<> load);
    static void DebugAdError(std::string_view text);
    static void DebugAdSuccess(std::string_view text);

    void OnInterstitialAdReadyEvent();
    void OnInterstitialAdLoadFailedEvent(const std::string& error);
    void OnInterstitialAdFailedToDisplayEvent(const std::string& error);
    void OnInterstitialAdClosedEvent();
    void OnRewardedVideoAvailabilityChangedEvent(bool available);
    void OnRewardedVideoAdShowFailedEvent(const std::string& error);
    void OnRewardedVideoAdClosedEvent();
    void OnRewardedVideoAdRewardedEvent();
    void OnBannerAdLoadFailed(const std::string& error);

    bool isInterFreezed = false;
    // Refers to the running freeze countdown; empty when none is running.
    engine::RoutineHandle freezeInterShow{};
    // Failed loads since an interstitial was last ready or closed.
    std::int32_t interRetryAttempt = 0;
    std::int32_t bannerRetryAttempt = 0;
    std::unique_ptr<IAdsImpl> _impl;
};

}  // namespace Templates::Ads
