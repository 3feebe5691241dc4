#pragma once

#include <cstdint>

#include "engine/base/callback.hpp"
#include "engine/world/component.hpp"
#include "engine/world/object.hpp"

namespace engine {
class Button;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::UI {

// A reusable offer: a countdown in real time, a get-reward button and, when asked for, a
// no-thanks button that shows after a delay. The caller says what taking and declining do.
class RewardedPanel : public engine::Component {
public:
    ENGINE_TYPE_NAME("Templates.UI.RewardedPanel")

    using Action = engine::Callback<>;

    std::int32_t maxTime = 0;
    std::int32_t minTime = 0;
    bool hideOnTimerEnds = false;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Button> getRewardButton;
    bool showNoThanksButton = false;
    float showDelay = 0;
    engine::Ref<engine::Button> noThanksButton;

    void ShowPanel(Action onGetReward, Action onDiscardReward);
    void HidePanel();
    std::int32_t Time() const { return time; }

    static void Reflect(engine::TypeBuilder<RewardedPanel>& type);

private:
    void TryShowNoThanksButton();
    void ShowNoThanksButton();
    void StartCountTime();
    engine::Routine TimeCounter();
    void WriteTime(std::int32_t value);
    void OnGetRewardButtonClicked();
    void OnNoThanksButtonClicked();
    void Close();

    std::int32_t time = 0;
    engine::RoutineHandle timeCounter{};
    Action _onGetReward;
    Action _onDiscardReward;
};

}  // namespace Templates::UI
