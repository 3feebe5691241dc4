#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ads/ads_impl.hpp"
#include "engine/world/component.hpp"
#include "engine/world/object.hpp"

namespace engine {
class Button;
class GameObject;
class Text;
class World;
}  // namespace engine

namespace Templates::Ads {

// How the offline advert network behaves: how long an advert plays, what share of loads it fills,
// and how long a load takes, all in seconds of real time.
struct SimulatedAdsSettings {
    float advertSeconds = 3;
    double fillRate = 1;
    float loadSeconds = 0.5f;
    // A rewarded video that could not be loaded is tried again after this long.
    float rewardedRetrySeconds = 2;
    // Lets the program give a label of the advert screen its text by string id, in the player's
    // language; without it the screen reads in English.
    std::function<void(engine::GameObject& label, std::string_view stringId)> localise;
};

// The offline advert network: a full-screen "advert" with a countdown and a close button, kept
// across scene loads. Every outcome is raised from its routines or its button, on the main
// thread, and of a watched rewarded video the reward always comes before the close.
class SimulatedAdvert : public engine::Component {
public:
    ENGINE_TYPE_NAME("Templates.Ads.SimulatedAdvert")

    enum class Kind { None, Interstitial, Rewarded };

    SimulatedAdsSettings settings;
    engine::Ref<engine::GameObject> screen;
    engine::Ref<engine::Text> countdownText;
    engine::Ref<engine::Button> closeButton;
    // Unseen labels that hold the countdown's leading words in the player's language.
    engine::Ref<engine::Text> rewardInText;
    engine::Ref<engine::Text> backInText;
    // The line that says whether the player allowed personalised adverts, one of two shown.
    engine::Ref<engine::GameObject> consentGivenLine;
    engine::Ref<engine::GameObject> consentNotGivenLine;

    IAdsImpl::Event onInterstitialReady, onInterstitialClosed, onRewardedClosed, onRewarded;
    IAdsImpl::ErrorEvent onInterstitialLoadFailed, onInterstitialDisplayFailed,
        onRewardedShowFailed, onBannerLoadFailed;
    IAdsImpl::AvailabilityEvent onRewardedAvailabilityChanged;

    // Builds the advert's object and screen, kept across loads and hidden until an advert plays.
    static SimulatedAdvert& Create(engine::World& world, const SimulatedAdsSettings& settings);

    void LoadInterstitial();
    void LoadBanner();
    void LoadRewarded();
    bool interstitialReady() const { return interstitialReady_; }
    bool rewardedReady() const { return rewardedReady_; }
    // Plays an advert; its screen says whether the player allowed personalised adverts.
    void Show(Kind kind, bool consentGiven = false);
    Kind showing() const { return showing_; }
    // The close button: an advert closed before its end gives no reward.
    void CloseEarly();
    // Drops every subscribed event, for a provider that goes away before its network.
    void Forget();

private:
    enum class Load { Interstitial, Banner, Rewarded };

    engine::Routine Loading(Load load);
    engine::Routine Playing();
    engine::Routine ReportShowFailed(Kind kind);
    bool Filled();
    void Finish(bool watched);

    bool interstitialReady_ = false;
    bool rewardedReady_ = false;
    Kind showing_ = Kind::None;
    engine::RoutineHandle playing_{};
};

}  // namespace Templates::Ads
