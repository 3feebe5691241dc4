#pragma once

#include <cstdint>
#include <vector>

#include "engine/world/component.hpp"
#include "engine/world/game_object.hpp"
#include "finish/finish_star.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::UI {

// The end-of-level screen: a win or lose banner over a row of stars that light one by one, and
// the ways on (next level, restart) for the panel's buttons.
class FinishPanel : public engine::Component {
public:
    ENGINE_TYPE_NAME("Templates.UI.FinishPanel")

    static constexpr std::int32_t WIN_ACTIVE_STARS_COUNT = 3;
    static constexpr std::int32_t LOSE_ACTIVE_STARS_COUNT = 1;
    static constexpr float DELAY_BTWN_STARS_SHOW = 0.6f;

    engine::Ref<engine::GameObject> winBanner;
    engine::Ref<engine::GameObject> loseBanner;
    std::vector<engine::Ref<FinishStar>> stars;

    void Next();
    void Restart();

    static void Reflect(engine::TypeBuilder<FinishPanel>& type);

    void OnStart() override;

private:
    void OnWon() { OnGameOver(true); }
    void OnLost() { OnGameOver(false); }
    void OnGameOver(bool isWon);
    engine::Routine AnimateStars(bool isWon);
};

}  // namespace Templates::UI
