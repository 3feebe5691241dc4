#pragma once

#include <optional>

#include "engine/base/math.hpp"
#include "engine/base/random.hpp"
#include "engine/world/object.hpp"

namespace engine {
class Button;
class World;
}  // namespace engine

namespace app {

// How the bot answers what interrupts play: it watches most adverts to the end and closes the
// others early, as a player would, and takes a level's reward either by asking for its video or,
// as told for the level, plainly through the no-thanks button. Each choice goes to the log.
class AutoplayOffers {
public:
    // What to do this frame while an advert or an offer is up.
    struct Answer {
        bool click = false;
        engine::Vec2 point{};
    };

    // The bot draws its choices from a source of its own, seeded from the session's seed, so that a
    // replay without the bot sees the same draws of the game as the recorded run.
    AutoplayOffers(engine::World& world, std::uint64_t seed) : world_(world), random_(seed) {}

    // Nothing when neither an advert nor an offer waits for the player.
    std::optional<Answer> Next();
    // Whether the next reward offers are taken with their video or plainly.
    void WatchRewardVideos(bool watch) { watchRewardVideos_ = watch; }

private:
    std::optional<Answer> AnswerAdvert();
    std::optional<Answer> AnswerRewardOffer();
    std::optional<Answer> Click(engine::Button& button);

    engine::World& world_;
    engine::Random random_;
    // The advert on screen has had its choice made.
    bool advertDecided_ = false;
    bool watching_ = false;
    bool watchRewardVideos_ = true;
};

}  // namespace app
