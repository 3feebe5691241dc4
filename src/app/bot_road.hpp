#pragma once

#include <optional>

#include "engine/base/math.hpp"
#include "engine/world/object.hpp"

namespace engine {
class World;
}
namespace Templates::UI {
class FinishPanelsQueue;
class RewardedPanel;
}  // namespace Templates::UI

namespace app {

// The bot's way through the panels after a win: it takes the multiplied reward or says no
// thanks, watches or declines the gift offers, and closes an advert once it may.
class BotRoad {
public:
    explicit BotRoad(engine::World& world) : world_(world) {}

    // Finds the level's panel queue; answers whether the level has one.
    bool Begin(bool watchVideos);
    // The next tap, or nothing while the bot only waits a frame.
    std::optional<engine::Vec2> Next();

private:
    std::optional<engine::Vec2> Offer(Templates::UI::RewardedPanel& offer, bool& asked);
    std::optional<engine::Vec2> AdvertClose() const;

    engine::World& world_;
    engine::Ref<Templates::UI::FinishPanelsQueue> queue_;
    bool watch_ = false;
    bool rewardAsked_ = false;
    bool boostAsked_ = false;
    bool unlockAsked_ = false;
};

}  // namespace app
