/*
 * Hands the component types of the end-of-level screens to the engine's registry, one template
 * call for each. The component headers are included in full because those calls name the concrete
 * classes, while the function's own header needs just a forward declaration of the registry. A
 * further component needs both its include and its own call for this function to register it.
 */
#include "finish/register.hpp"

#include "engine/reflection/reflection.hpp"
#include "finish/directional_indicator_arc.hpp"
#include "finish/directional_indicator_slider.hpp"
#include "finish/finish_panel.hpp"
#include "finish/finish_panels_queue.hpp"
#include "finish/finish_star.hpp"
#include "finish/gift_progress_update_panel.hpp"
#include "finish/multiplier_indicator_slider.hpp"
#include "finish/next_gift_progress_bar.hpp"
#include "finish/reward_multiplier_panel.hpp"
#include "finish/rewarded_multiplier_indicator.hpp"
#include "finish/rewarded_panel.hpp"
#include "finish/rewarded_video_waiter.hpp"
#include "finish/win_celebration.hpp"

namespace Templates {

void RegisterFinishTypes(engine::TypeRegistry& registry) {
    registry.Component<UI::FinishStar>();
    registry.Component<UI::FinishPanel>();
    registry.Component<UI::FinishPanelsQueue>();
    registry.Component<UI::WinCelebration>();
    registry.Component<UI::RewardedPanel>();
    registry.Component<UI::RewardMultiplier::RewardMultiplierPanel>();
    registry.Component<UI::RewardMultiplier::RewardedMultiplierIndicator>();
    // This class and the two directional indicators live in the global namespace, hence no UI
    // prefix.
    registry.Component<MultiplierIndicator_Slider>();
    registry.Component<DirectionalIndicator_Arc>();
    registry.Component<DirectionalIndicator_Slider>();
    registry.Component<UI::RewardedVideoWaiter>();
    registry.Component<ItemSystems::GiftSystem::UI::NextGiftProgressBar>();
    registry.Component<ItemSystems::GiftSystem::UI::GiftProgressUpdatePanel>();
}

}  // namespace Templates
