#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/bot/autoplay_offers.hpp"
#include "app/bot/bot_road.hpp"
#include "app/bot/bot_shopper.hpp"
#include "app/game/auto_player.hpp"
#include "engine/base/math.hpp"
#include "engine/world/object.hpp"

namespace engine {
class World;
}
namespace Templates::UI {
class FinishPanel;
}

namespace app {

// The bot plays a level for at most this long of game time before its run counts as failed.
inline constexpr double kBotLevelSeconds = 60;

// A player made of code that goes through the real input path: it presses on a dancer, drags it
// over a few frames onto an unmerged platform of the same type, releases, and repeats until the
// level is won; then it goes through the panels that follow a win (or presses the finish panel's
// next button where a level has none). Every other level it first visits the shop.
class AutoplayBot final : public AutoPlayer {
public:
    // seed is the session's seed; the bot's own random source is drawn from it.
    AutoplayBot(engine::World& world, int levels, double levelTimeLimit = kBotLevelSeconds,
                std::uint64_t seed = 0);

    void Poll(double realTime, engine::InputState& state) override;

    bool finished() const override { return levelsWon_ >= levels_; }
    const std::optional<std::string>& failure() const override { return failure_; }
    int levelsWon() const override { return levelsWon_; }

private:
    struct Step {
        enum Kind { Press, Move, Release, Wait } kind;
        engine::Vec2 position{};
    };

    // Plans the next steps: each step below answers whether it planned the frames to come.
    void Plan(double gameTime);
    bool PlanOffer();
    // Takes in a new level when one has come; false while there is no level to play.
    bool PlanLevelStart(double gameTime);
    // The shop visit at a level's start, and the gift road once the way on was taken.
    bool PlanShopAndRoad();
    bool PlanMerge();
    bool PlanNextButton();
    bool WinShows() const;
    // Whether an advert provider answers videos (the dummy one never does).
    bool AdvertsAnswer();
    void Drag(engine::Vec2 from, engine::Vec2 via, engine::Vec2 to);
    // A press and release at the point, or a frame's wait when there is nothing to tap.
    void Tap(std::optional<engine::Vec2> point);
    void Wait(int frames);

    engine::World& world_;
    AutoplayOffers offers_;
    int levels_;
    double levelTimeLimit_;
    int levelsWon_ = 0;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    engine::Ref<Templates::UI::FinishPanel> panel_;
    double levelStart_ = 0;
    bool nextPressed_ = false;
    bool wonShown_ = false;
    bool onRoad_ = false;
    BotShopper shopper_;
    BotRoad road_;
    std::optional<std::string> failure_;
};

}  // namespace app
