/*
 * Turns the state of the gift panel into at most one tap per call. Begin comes first, since it
 * finds the queue and clears both asked flags. After that each Next reads the panels afresh, looks
 * at the boost offer before the unlock offer, and hands the first one showing to Offer, which
 * picks the video button or the refusal.
 */
#include "app/bot/bot_road.hpp"

#include "app/game/screen_point.hpp"
#include "engine/base/format.hpp"
#include "engine/base/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"
#include "finish/finish_panels_queue.hpp"
#include "finish/gift_progress_update_panel.hpp"

namespace app {

namespace {

bool Shows(const engine::GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

}  // namespace

bool BotRoad::Begin(bool watchVideos) {
    // The queue has no object of its own to find it by, and scenes hold at most one.
    queue_ = world_.FindObjectOfType<Templates::UI::FinishPanelsQueue>();
    watch_ = watchVideos;
    boostAsked_ = unlockAsked_ = false;
    return static_cast<bool>(queue_);
}

std::optional<engine::Vec2> BotRoad::Next() {
    Templates::UI::FinishPanelsQueue* queue = queue_.Get();
    // Without a queue, as when Begin found none, there is nothing to tap.
    if (queue == nullptr) {
        return std::nullopt;
    }
    auto* gifts = queue->_giftProgressUpdatePanel.Get();
    if (gifts == nullptr || !Shows(gifts->_panelContainer.Get())) {
        return std::nullopt;
    }
    if (auto* boost = gifts->_boostPanel.Get(); boost != nullptr && Shows(&boost->gameObject())) {
        return Offer(*boost, "boost", boostAsked_);
    }
    if (auto* unlock = gifts->_unlockPanel.Get();
        unlock != nullptr && Shows(&unlock->gameObject())) {
        return Offer(*unlock, "unlock", unlockAsked_);
    }
    return std::nullopt;
}

std::optional<engine::Vec2> BotRoad::Offer(Templates::UI::RewardedPanel& offer, const char* what,
                                           bool& asked) {
    // The flag is set only once a tap point exists. A video button that can't be tapped leaves it
    // unset and falls through to the no-thanks button in the same call; after a video tap, an
    // offer still showing is declined.
    if (watch_ && !asked) {
        if (auto tap = TapPoint(world_, offer.getRewardButton.Get())) {
            asked = true;
            world_.log().Info(engine::Format("autoplay: watches the video of the {0} offer", what));
            return tap;
        }
    }
    // The no-thanks button shows only after its delay; until then the bot waits.
    std::optional<engine::Vec2> tap = TapPoint(world_, offer.noThanksButton.Get());
    if (tap) {
        world_.log().Info(engine::Format("autoplay: declines the {0} offer", what));
    }
    return tap;
}

}  // namespace app
