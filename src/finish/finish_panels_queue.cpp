#include "finish/finish_panels_queue.hpp"

#include "core/observer.hpp"
#include "core/required.hpp"
#include "engine/reflection/reflection.hpp"
#include "finish/gift_progress_update_panel.hpp"
#include "finish/reward_multiplier_panel.hpp"

namespace Templates::UI {

void FinishPanelsQueue::Reflect(engine::TypeBuilder<FinishPanelsQueue>& type) {
    type.Field<&FinishPanelsQueue::_rewardMultiplierPanel>("_rewardMultiplierPanel")
        .Field<&FinishPanelsQueue::_giftProgressUpdatePanel>("_giftProgressUpdatePanel")
        .Field<&FinishPanelsQueue::winBeatSeconds>("winBeatSeconds");
}

void FinishPanelsQueue::OnCreate() {
    // Subscribed on creation, before the finish panel's first frame, so a win asks for the
    // multiplier panel first. A loss opens neither panel.
    Observer::Instance().OnWinLevel.Add<&FinishPanelsQueue::OnWon>(this);
}

// The win is seen first: the banner, its stars and the cheer have the screen to themselves for
// a moment, and only then does the reward open.
void FinishPanelsQueue::OnWon() {
    if (!(winBeatSeconds > 0)) {
        ShowMultiplierPanel();
        return;
    }
    StartRoutine(ShowAfterTheWinBeat());
}

engine::Routine FinishPanelsQueue::ShowAfterTheWinBeat() {
    co_await engine::WaitForSeconds(winBeatSeconds);
    ShowMultiplierPanel();
}

void FinishPanelsQueue::ShowMultiplierPanel() {
    Required(_rewardMultiplierPanel, kTypeName, "_rewardMultiplierPanel")
        .ShowPanel(rewardForLevel,
                   engine::Callback<>::Bind<&FinishPanelsQueue::ShowGiftPanel>(this));
}

void FinishPanelsQueue::ShowGiftPanel() {
    // The handlers of the next-scene event as they stand now; later additions are not run.
    _nextSceneHandlers = Observer::Instance().OnLoadNextScene;
    Required(_giftProgressUpdatePanel, kTypeName, "_giftProgressUpdatePanel")
        .ShowPanel(engine::Callback<>::Bind<&FinishPanelsQueue::LoadNextScene>(this));
}

void FinishPanelsQueue::LoadNextScene() {
    _nextSceneHandlers.Raise();
}

}  // namespace Templates::UI
