/*
 * Decides how the bot answers an advert or a reward offer on screen. Next has three results: none
 * lets the bot go on with its other plans, an empty Answer makes it wait a frame, and an Answer
 * with a point makes it click there. The bot asks again whenever its planned steps run out, so
 * choices that must last are kept in fields.
 */
#include "app/bot/autoplay_offers.hpp"

#include "ads/simulated_advert.hpp"
#include "engine/base/format.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_events.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"
#include "finish/reward_multiplier_panel.hpp"
#include "finish/rewarded_multiplier_indicator.hpp"

namespace app {

namespace {

// Three adverts in four are watched to the end.
constexpr float kWatchShare = 0.75f;

}  // namespace

// The advert is asked first because it covers the reward panel while it plays.
std::optional<AutoplayOffers::Answer> AutoplayOffers::Next() {
    if (auto answer = AnswerAdvert()) {
        return answer;
    }
    return AnswerRewardOffer();
}

std::optional<AutoplayOffers::Answer> AutoplayOffers::AnswerAdvert() {
    auto* advert = world_.FindObjectOfType<Templates::Ads::SimulatedAdvert>();
    if (advert == nullptr || advert->showing() == Templates::Ads::SimulatedAdvert::Kind::None) {
        advertDecided_ = false;
        return std::nullopt;
    }
    // Drawn once per advert and forgotten when none is showing. A fresh draw on each call would
    // sooner or later close nearly every advert.
    if (!advertDecided_) {
        advertDecided_ = true;
        watching_ = random_.Value() < kWatchShare;
        world_.log().Info(watching_ ? "autoplay: watches the advert to the end"
                                    : "autoplay: closes the advert early");
    }
    if (!watching_ && advert->closeButton) {
        if (auto click = Click(*advert->closeButton)) {
            return click;
        }
    }
    // Reached while watching, and also when the close button has no point to click yet.
    return Answer{};
}

std::optional<AutoplayOffers::Answer> AutoplayOffers::AnswerRewardOffer() {
    using Templates::UI::RewardMultiplier::RewardMultiplierPanel;
    auto* panel = world_.FindObjectOfType<RewardMultiplierPanel>();
    if (panel == nullptr || !panel->multiplierIndicator ||
        !panel->multiplierIndicator->gameObject().activeInHierarchy()) {
        return std::nullopt;
    }
    engine::Button* get = panel->getRewardButton.Get();
    if (get == nullptr || !get->IsInteractable()) {
        // Asked already: the panel waits for the advert's outcome or its coins.
        return Answer{};
    }
    if (!watchRewardVideos_) {
        // The no-thanks button shows only after its delay; until then the bot waits.
        engine::Button* noThanks = panel->noThanksButton.Get();
        std::optional<Answer> click =
            noThanks != nullptr && noThanks->IsInteractable() ? Click(*noThanks) : std::nullopt;
        if (click) {
            world_.log().Info("autoplay: takes the plain reward");
        }
        // A failed click still answers with a wait; returning none would let the bot plan other
        // moves while the offer is up.
        return click ? click : Answer{};
    }
    // The needle swings a while first, as a player would watch it.
    if (panel->CurrentMultiplierValue() == 0) {
        return Answer{};
    }
    std::optional<Answer> click = Click(*get);
    if (click) {
        world_.log().Info(engine::Format("autoplay: asks for the video at x{0}",
                                         panel->CurrentMultiplierValue()));
    }
    return click ? click : Answer{};
}

// None means that the UI gives no point at which this button can be clicked now.
std::optional<AutoplayOffers::Answer> AutoplayOffers::Click(engine::Button& button) {
    std::optional<engine::Vec2> point = world_.Extension<engine::UiEvents>().ClickPoint(button);
    if (!point) {
        return std::nullopt;
    }
    return Answer{true, *point};
}

}  // namespace app
