/*
 * Runs an offer from ShowPanel until a button is pressed or the countdown ends. ShowPanel stores
 * the two callbacks, hooks up the get-reward button, schedules the no-thanks button if there is
 * one and starts the countdown routine. Both button handlers go through Close, which stops the
 * countdown and hides the panel, and then run their callback.
 */
#include "finish/rewarded_panel.hpp"

#include "core/delay_handler.hpp"
#include "core/required.hpp"
#include "engine/base/format.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/world/game_object.hpp"

namespace Templates::UI {

void RewardedPanel::Reflect(engine::TypeBuilder<RewardedPanel>& type) {
    type.Field<&RewardedPanel::maxTime>("maxTime")
        .Field<&RewardedPanel::minTime>("minTime")
        .Field<&RewardedPanel::hideOnTimerEnds>("hideOnTimerEnds")
        .Field<&RewardedPanel::timerText>("timerText")
        .Field<&RewardedPanel::getRewardButton>("getRewardButton")
        .Field<&RewardedPanel::showNoThanksButton>("showNoThanksButton")
        .Field<&RewardedPanel::showDelay>("showDelay")
        .Field<&RewardedPanel::noThanksButton>("noThanksButton");
}

void RewardedPanel::ShowPanel(Action onGetReward, Action onDiscardReward) {
    gameObject().SetActive(true);
    _onGetReward = std::move(onGetReward);
    _onDiscardReward = std::move(onDiscardReward);
    Required(getRewardButton, kTypeName, "getRewardButton")
        .onClick.Add<&RewardedPanel::OnGetRewardButtonClicked>(this);
    TryShowNoThanksButton();
    StartCountTime();
}

void RewardedPanel::HidePanel() {
    gameObject().SetActive(false);
}

void RewardedPanel::TryShowNoThanksButton() {
    if (!showNoThanksButton) {
        return;
    }
    // The step runs even on a panel closed meanwhile; only a destroyed panel skips it.
    DelayHandler::Instance().DelayedCallCoroutineRealtime(
        showDelay, engine::Callback<>::Bind<&RewardedPanel::ShowNoThanksButton>(this));
}

void RewardedPanel::ShowNoThanksButton() {
    engine::Button& button = Required(noThanksButton, kTypeName, "noThanksButton");
    button.gameObject().SetActive(true);
    // The handler is added only now, so a press of this button counts for the panel only once the
    // delay has passed.
    button.onClick.Add<&RewardedPanel::OnNoThanksButtonClicked>(this);
}

void RewardedPanel::StartCountTime() {
    WriteTime(maxTime);
    // One above maxTime because TimeCounter lowers the value before writing it. With maxTime 3 and
    // minTime 0, time starts at 4 and the routine writes 3, 2, 1 and 0, and ends a second after
    // the 0.
    time = maxTime + 1;
    timeCounter = StartRoutine(TimeCounter());
}

engine::Routine RewardedPanel::TimeCounter() {
    while (time > minTime) {
        --time;
        WriteTime(time);
        co_await engine::WaitForSecondsRealtime(1);
    }
    // The handle is dropped before the callback runs, so a Close from here on finds no countdown
    // to stop.
    timeCounter = {};
    // A panel with a no-thanks button never hides by itself.
    if (hideOnTimerEnds && !showNoThanksButton) {
        // Callbacks may be empty; the panel then simply hides.
        if (_onDiscardReward) {
            _onDiscardReward();
        }
        HidePanel();
    }
}

void RewardedPanel::WriteTime(std::int32_t value) {
    Required(timerText, kTypeName, "timerText").SetText(engine::ToText(value));
}

void RewardedPanel::OnGetRewardButtonClicked() {
    // Closing first stops the countdown, so the timer cannot also run the discard callback once
    // the reward has been taken.
    Close();
    if (_onGetReward) {
        _onGetReward();
    }
    Required(getRewardButton, kTypeName, "getRewardButton")
        .onClick.Remove<&RewardedPanel::OnGetRewardButtonClicked>(this);
}

void RewardedPanel::OnNoThanksButtonClicked() {
    Close();
    if (_onDiscardReward) {
        _onDiscardReward();
    }
    Required(noThanksButton, kTypeName, "noThanksButton")
        .onClick.Remove<&RewardedPanel::OnNoThanksButtonClicked>(this);
}

void RewardedPanel::Close() {
    // The handle is empty when the countdown has already run out while the panel stayed open for a
    // press.
    if (timeCounter) {
        StopRoutine(timeCounter);
        timeCounter = {};
    }
    HidePanel();
}

}  // namespace Templates::UI
