/*
 * While enabled, looks up the ads manager at a fixed interval, asks it whether a rewarded video is
 * ready and hands the answer to a display method. OnEnable picks that method from waitVisual and
 * passes it to the routine, so a new waitVisual takes effect at the next enabling. OnDisable ends
 * the routine.
 */
#include "finish/rewarded_video_waiter.hpp"

#include "ads/ads_manager.hpp"
#include "core/required.hpp"
#include "engine/base/errors.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"

namespace Templates::UI {

namespace {

constexpr float kPollSeconds = 0.2f;
// Eighteen polls make a full turn, which at 0.2 seconds a poll takes about 3.6 seconds.
constexpr float kSpinDegreesPerPoll = -20;

}  // namespace

void RewardedVideoWaiter::Reflect(engine::TypeBuilder<RewardedVideoWaiter>& type) {
    type.Field<&RewardedVideoWaiter::waitVisual>("waitVisual")
        .Field<&RewardedVideoWaiter::loadImage>("loadImage")
        .Field<&RewardedVideoWaiter::fadeWhileWait>("fadeWhileWait");
}

void RewardedVideoWaiter::OnEnable() {
    // The field starts at 0, so the interval must be set before the routine waits on it.
    updateStep = kPollSeconds;
    DisplayStep display = nullptr;
    switch (waitVisual) {
        case WaitVisual::FadeWhileWait:
            display = &RewardedVideoWaiter::UpdateFade;
            break;
        case WaitVisual::RotateLoadImage:
            display = &RewardedVideoWaiter::UpdateLoadImage;
            break;
        default:
            // A value outside the enum ends here, before the routine could call through a null
            // method pointer.
            throw engine::InvalidOperationError("Unknown wait visual of RewardedVideoWaiter");
    }
    StartRoutine(WaitForVideo(display));
}

void RewardedVideoWaiter::OnDisable() {
    // Enabling the component again starts a fresh poll, so the old one goes now.
    StopAllRoutines();
}

engine::Routine RewardedVideoWaiter::WaitForVideo(DisplayStep display) {
    while (true) {
        // A level loaded on its own, without the first scene's ads manager, has no video to offer.
        Ads::AdsManager* ads = world().FindObjectOfType<Ads::AdsManager>();
        (this->*display)(ads != nullptr && ads->IsRewardedReady());
        // The wait comes after the display step, so the first answer shows without a delay. Real
        // time keeps the poll going while game time is paused.
        co_await engine::WaitForSecondsRealtime(updateStep);
    }
}

void RewardedVideoWaiter::UpdateFade(bool available) {
    engine::CanvasGroup& group = Required(fadeWhileWait, kTypeName, "fadeWhileWait");
    group.alpha = available ? 1.0f : 0.5f;
    group.interactable = available;
}

void RewardedVideoWaiter::UpdateLoadImage(bool available) {
    // This mode hides the widgets altogether instead of fading them, and the picture takes their
    // place, so it needs both references set.
    Required(fadeWhileWait, kTypeName, "fadeWhileWait").gameObject().SetActive(available);
    engine::Transform& image = Required(loadImage, kTypeName, "loadImage").transform();
    image.gameObject().SetActive(!available);
    // The picture spins on while hidden, 20 degrees a poll.
    image.SetRotation(image.rotation() *
                      engine::Quat::AngleAxis(kSpinDegreesPerPoll, engine::Vec3{0, 0, 1}));
}

}  // namespace Templates::UI
