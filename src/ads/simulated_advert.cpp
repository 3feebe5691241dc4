#include "ads/simulated_advert.hpp"

#include <cmath>

#include "engine/base/format.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/pointer_capture.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"

namespace Templates::Ads {

namespace {

// The longer prefix, "Back to the game in ", takes 20 characters, which leaves 28 for the number.
constexpr std::size_t kCountdownReserve = 48;

// Above every canvas of the game, so that the advert covers and shields the whole screen.
constexpr int kAdvertSortingOrder = 1000;

// The cast to RectTransform holds because the object is created with one. A null parent leaves the
// object without a parent.
engine::GameObject& UiObject(engine::World& world, const std::string& name,
                             engine::Transform* parent, engine::Vec2 anchorMin,
                             engine::Vec2 anchorMax, engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject& object =
        world.CreateObject(name, std::make_unique<engine::RectTransform>());
    auto& rect = static_cast<engine::RectTransform&>(object.transform());
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    if (parent != nullptr) {
        object.transform().SetParent(parent, false);
    }
    return object;
}

// Both anchors sit at the parent's middle, so position is an offset from there and the box keeps
// its 640 by 120 size.
engine::Text& Label(engine::World& world, const std::string& name, engine::Transform& parent,
                    engine::Vec2 position, const std::string& text, float fontSize) {
    engine::GameObject& object =
        UiObject(world, name, &parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {640, 120});
    auto& label = object.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    return label;
}

}  // namespace

// The component sits on the root, while Show and Finish switch only the child screen, so hiding
// the advert leaves the component's own object active.
SimulatedAdvert& SimulatedAdvert::Create(engine::World& world,
                                         const SimulatedAdsSettings& settings) {
    const engine::Vec2 centre{0.5f, 0.5f};
    engine::GameObject& root =
        UiObject(world, "Simulated Adverts", nullptr, centre, centre, {}, {});
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = kAdvertSortingOrder;
    canvas.referenceResolution = {720, 1280};
    canvas.matchWidthOrHeight = 0.5f;
    world.KeepAcrossLoads(root);
    auto& advert = root.AddComponent<SimulatedAdvert>();
    advert.settings = settings;

    engine::GameObject& screen =
        UiObject(world, "Advert", &root.transform(), {0, 0}, {1, 1}, {}, {});
    screen.AddComponent<engine::Image>().color = {0.08f, 0.09f, 0.16f, 0.97f};
    // Like a network's own advert screen, it takes every touch: the board beneath is not played.
    screen.AddComponent<engine::PointerCapture>();
    Label(world, "Title", screen.transform(), {0, 260}, "<color=#ffd34d>ADVERT</color>", 72);
    Label(world, "Pitch", screen.transform(), {0, 120}, "Groove Grid Deluxe: dance all night!", 36);
    advert.countdownText = &Label(world, "Countdown", screen.transform(), {0, -40}, "", 48);
    // The countdown is rewritten in place, in room made now, so an advert allocates nothing.
    advert.countdownText->text.reserve(kCountdownReserve);
    // Both anchors are on the screen's (1, 1) corner, so the button keeps its 90-unit inset at any
    // screen size.
    engine::GameObject& close = UiObject(world, "Close Button", &screen.transform(), {1, 1}, {1, 1},
                                         {-90, -90}, {140, 100});
    close.AddComponent<engine::Image>().color = {0.55f, 0.2f, 0.25f, 1};
    auto& button = close.AddComponent<engine::Button>();
    button.onClick.Add<&SimulatedAdvert::CloseEarly>(&advert);
    auto& closeLabel = UiObject(world, "Label", &close.transform(), {0, 0}, {1, 1}, {}, {})
                           .AddComponent<engine::Text>();
    closeLabel.text = "Close";
    closeLabel.fontSize = 34;
    advert.screen = &screen;
    advert.closeButton = &button;
    screen.SetActive(false);
    return advert;
}

// Returns at once; the result comes after the load time. Calls are not merged: each runs its own
// routine, and the last to end sets the flag.
void SimulatedAdvert::LoadInterstitial() {
    StartRoutine(Loading(Load::Interstitial));
}

// A filled banner leaves no flag and raises no event; only a failed load is reported.
void SimulatedAdvert::LoadBanner() {
    StartRoutine(Loading(Load::Banner));
}

void SimulatedAdvert::LoadRewarded() {
    StartRoutine(Loading(Load::Rewarded));
}

// A rate of 1 or more fills without drawing a random number, so the world's random sequence is
// left untouched. Below that a draw decides: at 0.25, a draw of 0.2 fills and 0.3 does not.
bool SimulatedAdvert::Filled() {
    return settings.fillRate >= 1 ||
           static_cast<double>(world().random().Value()) < settings.fillRate;
}

engine::Routine SimulatedAdvert::Loading(Load load) {
    co_await engine::WaitForSecondsRealtime(settings.loadSeconds);
    const bool filled = Filled();
    switch (load) {
        case Load::Interstitial:
            // Stored before the event is raised, so a handler that asks interstitialReady() or
            // calls Show at once sees the new state.
            interstitialReady_ = filled;
            if (filled && onInterstitialReady) {
                onInterstitialReady();
            } else if (!filled && onInterstitialLoadFailed) {
                onInterstitialLoadFailed("No fill");
            }
            break;
        case Load::Banner:
            if (!filled && onBannerLoadFailed) {
                onBannerLoadFailed("No fill");
            }
            break;
        case Load::Rewarded:
            rewardedReady_ = filled;
            if (onRewardedAvailabilityChanged) {
                onRewardedAvailabilityChanged(filled);
            }
            // The network keeps trying for a rewarded video by itself.
            if (!filled) {
                // With the default settings a failed try is followed by the next one 2.5 s after
                // it began: 0.5 s of loading and 2 s of waiting.
                co_await engine::WaitForSecondsRealtime(settings.rewardedRetrySeconds);
                LoadRewarded();
            }
            break;
    }
}

// Each load pays for one showing, as the ready flag is cleared here. A request made while another
// advert is up is refused and keeps its flag.
void SimulatedAdvert::Show(Kind kind) {
    const bool ready = kind == Kind::Rewarded ? rewardedReady_ : interstitialReady_;
    if (!ready || showing_ != Kind::None) {
        StartRoutine(ReportShowFailed(kind));
        return;
    }
    // Set before the routine starts, because Playing picks its countdown words by it.
    showing_ = kind;
    if (kind == Kind::Rewarded) {
        rewardedReady_ = false;
    } else {
        interstitialReady_ = false;
    }
    screen->SetActive(true);
    playing_ = StartRoutine(Playing());
}

// Waits a frame so that the failure reaches the caller after its Show call has returned, never
// from inside it.
engine::Routine SimulatedAdvert::ReportShowFailed(Kind kind) {
    co_await engine::NextFrame();
    if (kind == Kind::Rewarded && onRewardedShowFailed) {
        onRewardedShowFailed("Rewarded video is not loaded");
    } else if (kind == Kind::Interstitial && onInterstitialDisplayFailed) {
        onInterstitialDisplayFailed("Interstitial is not loaded");
    }
}

// Each pass shows a whole number and sleeps until that number changes. From 2.5 s it shows 3 for
// 0.5 s, then 2 and 1 for a second each.
engine::Routine SimulatedAdvert::Playing() {
    double left = settings.advertSeconds;
    while (left > 0) {
        // The small margin absorbs rounding left by the subtractions: 2.0000001 shows as 2, not 3.
        const double shown = std::ceil(left - 1e-6);
        std::string& countdown = countdownText->text;
        countdown.assign(showing_ == Kind::Rewarded ? "Reward in " : "Back to the game in ");
        countdown += engine::ToText(static_cast<std::int64_t>(shown));
        const double wait = left - (shown - 1);
        co_await engine::WaitForSecondsRealtime(wait);
        left -= wait;
    }
    // Cleared before Finish, since a handler raised there may call Show, whose new handle must not
    // be wiped afterwards.
    playing_ = {};
    Finish(true);
}

// Does nothing when no advert is up. The countdown is stopped first; left running, it would later
// call Finish(true) on whatever advert was then showing.
void SimulatedAdvert::CloseEarly() {
    if (showing_ == Kind::None) {
        return;
    }
    if (playing_) {
        StopRoutine(playing_);
        playing_ = {};
    }
    Finish(false);
}

void SimulatedAdvert::Finish(bool watched) {
    // Reset before any event is raised, so that a handler can show another advert straight away.
    const Kind kind = std::exchange(showing_, Kind::None);
    screen->SetActive(false);
    if (kind == Kind::Rewarded) {
        // The reward is told first, so the manager pays it before the close finds nothing left.
        if (watched && onRewarded) {
            onRewarded();
        }
        if (onRewardedClosed) {
            onRewardedClosed();
        }
        // A rewarded video reloads itself after every showing, watched or not; an interstitial has
        // to be requested again.
        LoadRewarded();
    } else if (kind == Kind::Interstitial && onInterstitialClosed) {
        onInterstitialClosed();
    }
}

// Running routines go on and still update the ready flags and the screen. They test each event
// before raising it, so the emptied ones are skipped.
void SimulatedAdvert::Forget() {
    onInterstitialReady = {};
    onInterstitialClosed = {};
    onRewardedClosed = {};
    onRewarded = {};
    onInterstitialLoadFailed = {};
    onInterstitialDisplayFailed = {};
    onRewardedShowFailed = {};
    onBannerLoadFailed = {};
    onRewardedAvailabilityChanged = {};
}

}  // namespace Templates::Ads
