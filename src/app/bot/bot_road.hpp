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

// The bot's way through the gift panel after a win's reward: it watches or declines the boost
// and unlock offers. Adverts and the reward multiplier are answered by the bot's offers.
class BotRoad {
public:
    explicit BotRoad(engine::World& world) : world_(world) {}

    // Finds the level's panel queue; answers whether the level has one.
    bool Begin(bool watchVideos);
    // The next tap, or nothing while the bot only waits a frame.
    std::optional<engine::Vec2> Next();

private:
    std::optional<engine::Vec2> Offer(Templates::UI::RewardedPanel& offer, const char* what,
                                      bool& asked);

    engine::World& world_;
    engine::Ref<Templates::UI::FinishPanelsQueue> queue_;
    bool watch_ = false;
    bool boostAsked_ = false;
    bool unlockAsked_ = false;
};

}  // namespace app
