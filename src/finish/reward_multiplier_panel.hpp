#pragma once

#include <cstdint>

#include "engine/base/callback.hpp"
#include "engine/world/component.hpp"
#include "engine/world/object.hpp"

namespace engine {
class Button;
class CanvasGroup;
class Text;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::UI::RewardMultiplier {

class RewardedMultiplierIndicator;

// The coin reward of a won level with a swinging multiplier: a watched rewarded video pays the
// reward times the multiplier showing when the player pressed; anything else pays it plainly.
class RewardMultiplierPanel : public engine::Component {
public:
    ENGINE_TYPE_NAME("Templates.UI.RewardMultiplier.RewardMultiplierPanel")

    using Action = engine::Callback<>;

    engine::Ref<RewardedMultiplierIndicator> multiplierIndicator;
    engine::Ref<engine::Transform> coinsMoveFrom;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Button> getRewardButton;
    engine::Ref<engine::CanvasGroup> getRewardButtonCanvas;
    float showNoThanksDelay = 0;
    engine::Ref<engine::Button> noThanksButton;
    float ShowCoinsDelay = 2.0f;

    void ShowPanel(std::int32_t rewardForCurrentLevel, Action onPanelClosed);

    std::int32_t CurrentMultiplierValue() const { return _currentMultiplierValue; }

    static void Reflect(engine::TypeBuilder<RewardMultiplierPanel>& type);

private:
    void UpdateMultiplierValue(std::int32_t value);
    void ShowNoThanksButton();
    void TryMultiplyReward();
    void GetNormalReward();
    void GetMultipliedReward();
    void Credit(std::int32_t coins);
    void Close();

    Action _onPanelClosed;
    std::int32_t _rewardForCurrentLevel = 0;
    std::int32_t _currentMultiplierValue = 0;
    // The reward is paid once per showing, whichever way out comes first.
    bool _rewardGiven = false;
};

}  // namespace Templates::UI::RewardMultiplier
