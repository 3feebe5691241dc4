/*
 * Carries an advert request from a screen to the provider and brings the outcome back through
 * callback lists. On creation the manager that stays picks its provider, binds its handlers to it,
 * and only then initializes it and asks for the first loads. A show request is either refused at
 * once, which raises the matching list directly, or handed to the provider, whose events raise it
 * later. Both routes end in RunAndClearEvents, so a subscription lasts for one outcome. The freeze
 * flag and the retry counters carry over between adverts: a finished one holds back later
 * interstitials, and failed loads lengthen the wait before a retry.
 */
#include "ads/ads_manager.hpp"

#include <algorithm>
#include <cmath>

#include "ads/ads_dummy_impl.hpp"
#include "ads/ads_provider.hpp"
#include "core/delay_handler.hpp"
#include "engine/reflection/reflection.hpp"
#include "levels/level_manager.hpp"

namespace Templates::Ads {

namespace {

constexpr std::string_view kAdsDisabledValue = "ads is disabled";
// Caps the wait between load attempts at 2^6 = 64 seconds, from attempt 6 on.
constexpr int kMaxBackOffExponent = 6;

void LogInfo(std::string_view text) {
    engine::World::Current().log().Info(text);
}

}  // namespace

// The do-nothing provider is in place from construction, so a call made before OnCreate has
// something to reach.
AdsManager::AdsManager() : _impl(std::make_unique<AdsDummyImpl>()) {
    onInterAdShowedOrFailed.Add([] { LogInfo("onInterAdShowedOrFailed"); });
    onRewardedAdFailedOrDiscarded.Add([] { LogInfo("onRewardedAdFailedOrDiscarded"); });
    onRewardedAdRewarded.Add([] { LogInfo("onRewardedAdRewarded"); });
}

AdsManager::~AdsManager() = default;

void AdsManager::Reflect(engine::TypeBuilder<AdsManager>& type) {
    type.Field<&AdsManager::interFreezeTime>("interFreezeTime")
        .Field<&AdsManager::minLevelToShowInter>("minLevelToShowInter");
}

void AdsManager::OnCreate() {
    // The first scene loaded a second time brings a second manager: the one kept stays.
    for (AdsManager* other : world().FindObjectsOfType<AdsManager>()) {
        // A manager already being destroyed does not count, or the newcomer would give way to one
        // about to vanish. A duplicate returns before it subscribes or loads anything.
        if (other != this && !other->IsBeingDestroyed()) {
            world().Destroy(gameObject());
            return;
        }
    }
    world().KeepAcrossLoads(gameObject());
    // The program may choose another provider; it is fixed before anything reaches it.
    if (auto& choice = world().Extension<AdsProviderChoice>(); choice.make) {
        _impl = choice.make(world());
    }
    // Handlers are bound before InitializeAds, so that the outcome of the first loads finds them.
    // The rewarded ones are bound even with adverts disabled, because rewarded videos stay on
    // offer.
    SubscribeToHandleRewardedAd();
    if (AdsEnabled()) {
        SubscribeToHandleBannerAd();
        SubscribeToHandleInterstitialAd();
    }
    InitializeAds();
}

bool AdsManager::AdsEnabled() const {
    // Only the key's presence counts, so any stored value switches adverts off.
    return !world().prefs().HasKey(PrefsIsAdsEnabled);
}

void AdsManager::DisableInterAndBannerAds() {
    world().prefs().SetString(PrefsIsAdsEnabled, kAdsDisabledValue);
    _impl->DestroyBanner();
}

// Each refusal raises onInterAdShowedOrFailed before returning, so a screen waiting for the advert
// to end can go on. When the advert is shown, the list waits for the provider's closed or
// display-failed event.
void AdsManager::ShowInterstitialAd() {
    if (!_impl->IsInterstitialAvailable()) {
        DebugAdError("INTERSTITIAL AD NOT AVAILABLE");
        CallInterShownOrFailedAndClearEvents();
        LoadInterstitial();
        return;
    }
    // With minLevelToShowInter at 5, level 4 is refused and level 5 passes.
    if (LevelManagement::LevelManager::Instance().CurrentDisplayLevelNumber() <
        minLevelToShowInter) {
        DebugAdError("CAN NOT SHOW INTERSTITIAL AD");
        CallInterShownOrFailedAndClearEvents();
        LoadInterstitial();
        return;
    }
    const bool enabled = AdsEnabled();
    if (enabled && !isInterFreezed) {
        DebugAdSuccess("SHOW INTERSTITIAL AD");
        _impl->ShowInterstitial();
        return;
    }
    if (isInterFreezed) {
        DebugAdError(engine::Format("INTERSTITIAL AD FREEZED (freeze time == {0})",
                                    engine::GeneralText(interFreezeTime, 7)));
    }
    if (!enabled) {
        DebugAdError("INTERSTITIAL AD DISABLED");
    }
    // No new load is requested here, unlike in the refusals above: an advert is available and has
    // not been used.
    CallInterShownOrFailedAndClearEvents();
}

void AdsManager::ShowRewardedAd(std::string_view placementName) {
    // Rewarded videos ignore the enabled flag, the level and the freeze.
    if (IsRewardedReady()) {
        DebugAdSuccess("SHOW REWARDED VIDEO AD");
        _impl->ShowRewardedVideo(placementName);
        return;
    }
    DebugAdError("REWARDED VIDEO AD NOT READY");
    // Runs before ShowRewardedAd returns, so handlers must be subscribed before the call.
    RunAndClearEvents(onRewardedAdFailedOrDiscarded);
}

bool AdsManager::IsRewardedReady() {
    return _impl->IsRewardedVideoAvailable();
}

void AdsManager::ClearAdEvents() {
    onInterAdShowedOrFailed.Clear();
    onRewardedAdFailedOrDiscarded.Clear();
    onRewardedAdRewarded.Clear();
}

void AdsManager::InitializeAds() {
    // Rewarded videos are not requested here; a provider that has to load them does so in its own
    // Initialize, as SimulatedAdsImpl does.
    _impl->Initialize();
    if (AdsEnabled()) {
        LoadBanner();
        LoadInterstitial();
    }
}

void AdsManager::SubscribeToHandleRewardedAd() {
    using Self = AdsManager;
    // The last two arguments have the same type, so swapping closed and rewarded would still
    // compile and would treat a close as a reward.
    _impl->SubscribeToHandleRewardedAd(
        IAdsImpl::AvailabilityEvent::Bind<&Self::OnRewardedVideoAvailabilityChangedEvent>(this),
        IAdsImpl::ErrorEvent::Bind<&Self::OnRewardedVideoAdShowFailedEvent>(this),
        IAdsImpl::Event::Bind<&Self::OnRewardedVideoAdClosedEvent>(this),
        IAdsImpl::Event::Bind<&Self::OnRewardedVideoAdRewardedEvent>(this));
}

void AdsManager::SubscribeToHandleBannerAd() {
    _impl->SubscribeToHandleBannerAd(
        IAdsImpl::ErrorEvent::Bind<&AdsManager::OnBannerAdLoadFailed>(this));
}

void AdsManager::SubscribeToHandleInterstitialAd() {
    using Self = AdsManager;
    _impl->SubscribeToHandleInterstitialAd(
        IAdsImpl::Event::Bind<&Self::OnInterstitialAdReadyEvent>(this),
        IAdsImpl::ErrorEvent::Bind<&Self::OnInterstitialAdLoadFailedEvent>(this),
        IAdsImpl::ErrorEvent::Bind<&Self::OnInterstitialAdFailedToDisplayEvent>(this),
        IAdsImpl::Event::Bind<&Self::OnInterstitialAdClosedEvent>(this));
}

void AdsManager::LoadBanner() {
    _impl->LoadBanner();
}

void AdsManager::LoadInterstitial() {
    _impl->LoadInterstitial();
}

void AdsManager::CallInterShownOrFailedAndClearEvents() {
    RunAndClearEvents(onInterAdShowedOrFailed);
}

// Empties all three lists, not just the one raised. After a reward this drops the failure handlers
// as well, so the close that follows the same video finds an empty list and does not report a
// failure.
void AdsManager::RunAndClearEvents(engine::CallbackList<>& list) {
    if (!list.Empty()) {
        list.Raise();
    }
    // A handler that subscribes anew while it runs loses that subscription here.
    ClearAdEvents();
}

void AdsManager::FreezeInterShow() {
    isInterFreezed = true;
    if (freezeInterShow) {
        // Stops the earlier countdown so that it cannot lift the new freeze too soon: with a
        // freeze time of 30, a second advert 20 seconds in keeps the freeze until second 50, not
        // 30.
        StopRoutine(freezeInterShow);
    }
    freezeInterShow = StartRoutine(FreezeRoutine());
}

engine::Routine AdsManager::FreezeRoutine() {
    co_await engine::WaitForSecondsRealtime(interFreezeTime);
    isInterFreezed = false;
    // Empties the handle, so the next FreezeInterShow does not try to stop a routine that has
    // ended.
    freezeInterShow = {};
}

// After the counter has reached attempt, the load waits 2^min(6, attempt) seconds of real time;
// the load is bound to this manager, so it never runs once the manager is gone.
void AdsManager::ScheduleAfterBackOff(std::int32_t attempt, engine::Callback<> load) {
    // Attempts 1, 2 and 3 wait 2, 4 and 8 seconds.
    const int exponent = std::min(kMaxBackOffExponent, static_cast<int>(attempt));
    const auto delay = static_cast<float>(std::pow(2.0, exponent));
    DelayHandler::Instance().DelayedCallAsync(delay, load);
}

void AdsManager::DebugAdError(std::string_view text) {
    LogInfo(text);
}

void AdsManager::DebugAdSuccess(std::string_view text) {
    LogInfo(text);
}

void AdsManager::OnInterstitialAdReadyEvent() {
    // A successful load ends the run of failures, so the next failure waits 2 seconds again.
    interRetryAttempt = 0;
}

void AdsManager::OnInterstitialAdLoadFailedEvent(const std::string& error) {
    DebugAdError("Interstitial LOAD failed.Description = " + error + " ");
    ++interRetryAttempt;
    ScheduleAfterBackOff(interRetryAttempt,
                         engine::Callback<>::Bind<&AdsManager::LoadInterstitial>(this));
}

void AdsManager::OnInterstitialAdFailedToDisplayEvent(const std::string& error) {
    DebugAdError("Interstitial SHOW failed.Description = " + error + " ");
    // Nothing was shown, so no freeze starts; the screen is released and another advert is
    // requested.
    CallInterShownOrFailedAndClearEvents();
    LoadInterstitial();
}

void AdsManager::OnInterstitialAdClosedEvent() {
    interRetryAttempt = 0;
    DebugAdSuccess("Interstitial ad showed.");
    // The handlers run before the freeze starts, so IsInterFreezed does not yet reflect this
    // advert inside them.
    CallInterShownOrFailedAndClearEvents();
    LoadInterstitial();
    FreezeInterShow();
}

void AdsManager::OnRewardedVideoAvailabilityChangedEvent(bool available) {
    // The state is only logged, not stored: IsRewardedReady asks the provider each time.
    DebugAdSuccess(available ? "Rewarded ad available." : "Rewarded ad not available");
}

void AdsManager::OnRewardedVideoAdShowFailedEvent(const std::string& error) {
    DebugAdError("Rewarded video SHOW failed.Description = " + error + " ");
    RunAndClearEvents(onRewardedAdFailedOrDiscarded);
}

void AdsManager::OnRewardedVideoAdClosedEvent() {
    // Reports a failure only when no reward came first, since a reward has already emptied the
    // list.
    RunAndClearEvents(onRewardedAdFailedOrDiscarded);
}

void AdsManager::OnRewardedVideoAdRewardedEvent() {
    DebugAdSuccess("Rewarded ad rewarded.");
    RunAndClearEvents(onRewardedAdRewarded);
    // A watched rewarded video also holds back interstitials, just as a closed interstitial does.
    FreezeInterShow();
}

void AdsManager::OnBannerAdLoadFailed(const std::string& error) {
    DebugAdError("Banner LOAD failed.Description = " + error + " ");
    // Banners count their failures separately, so they do not lengthen the interstitial's wait.
    ++bannerRetryAttempt;
    ScheduleAfterBackOff(bannerRetryAttempt,
                         engine::Callback<>::Bind<&AdsManager::LoadBanner>(this));
}

}  // namespace Templates::Ads
