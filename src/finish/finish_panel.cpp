/*
 * Shows the end-of-level screen in answer to the observer's win and lose events. The panel hides
 * itself at start; an event brings it back, picks the banner and starts the star routine. Next and
 * Restart raise their scene event and then hide the panel again.
 */
#include "finish/finish_panel.hpp"

#include <algorithm>

#include "core/observer.hpp"
#include "core/required.hpp"
#include "engine/reflection/reflection.hpp"

namespace Templates::UI {

void FinishPanel::OnStart() {
    Required(winBanner, kTypeName, "winBanner").SetActive(false);
    Required(loseBanner, kTypeName, "loseBanner").SetActive(false);
    gameObject().SetActive(false);
    // The handlers stay while the panel is hidden: they are what shows it.
    Observer& hub = Observer::Instance();
    hub.OnWinLevel.Add<&FinishPanel::OnWon>(this);
    hub.OnLoseLevel.Add<&FinishPanel::OnLost>(this);
}

void FinishPanel::OnGameOver(bool isWon) {
    gameObject().SetActive(true);
    Required(winBanner, kTypeName, "winBanner").SetActive(isWon);
    Required(loseBanner, kTypeName, "loseBanner").SetActive(!isWon);
    StartRoutine(AnimateStars(isWon));
}

engine::Routine FinishPanel::AnimateStars(bool isWon) {
    // Darkens the whole row first, so that a repeated showing does not begin with stars left lit.
    for (const engine::Ref<FinishStar>& star : stars) {
        Required(star, kTypeName, "stars").SetVisible(false);
    }
    // A win lights stars at about 0, 0.6 and 1.2 seconds, a loss just the first. The loop also
    // stops at the row's length, so a win with two stars wired lights two.
    const std::size_t count =
        static_cast<std::size_t>(isWon ? WIN_ACTIVE_STARS_COUNT : LOSE_ACTIVE_STARS_COUNT);
    // The pause follows every lit star, the last one too.
    for (std::size_t i = 0; i < std::min(count, stars.size()); ++i) {
        Required(stars[i], kTypeName, "stars").SetVisible(true);
        co_await engine::WaitForSeconds(DELAY_BTWN_STARS_SHOW);
    }
}

void FinishPanel::Next() {
    Observer::Instance().OnLoadNextScene.Raise();
    gameObject().SetActive(false);
}

void FinishPanel::Restart() {
    Observer::Instance().OnRestartScene.Raise();
    gameObject().SetActive(false);
}

void FinishPanel::Reflect(engine::TypeBuilder<FinishPanel>& type) {
    type.Field<&FinishPanel::winBanner>("winBanner")
        .Field<&FinishPanel::loseBanner>("loseBanner")
        .Field<&FinishPanel::stars>("stars")
        .Method<&FinishPanel::Next>("Next")
        .Method<&FinishPanel::Restart>("Restart");
}

}  // namespace Templates::UI
