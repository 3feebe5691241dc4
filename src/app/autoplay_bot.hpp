#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/autoplay_offers.hpp"
#include "engine/base/math.hpp"
#include "engine/world/input.hpp"
#include "engine/world/object.hpp"

namespace engine {
class World;
}
namespace Templates::UI {
class FinishPanel;
}

namespace app {

// A player made of code that goes through the real input path: it presses on a dancer, drags it
// over a few frames onto an unmerged platform of the same type, releases, and repeats until the
// level is won; then it presses the finish panel's next button.
class AutoplayBot final : public engine::InputSource {
public:
    AutoplayBot(engine::World& world, int levels, double levelTimeLimit = 60.0);

    void Poll(double realTime, engine::InputState& state) override;

    bool finished() const { return levelsWon_ >= levels_; }
    // Set when a level could not be won in time: the reason to print.
    const std::optional<std::string>& failure() const { return failure_; }
    int levelsWon() const { return levelsWon_; }

private:
    struct Step {
        enum Kind { Press, Move, Release, Wait } kind;
        engine::Vec2 position{};
    };

    void Plan(double gameTime);
    bool PlanMerge();
    bool PlanNextButton();
    void Drag(engine::Vec2 from, engine::Vec2 via, engine::Vec2 to);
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
    std::optional<std::string> failure_;
};

}  // namespace app
