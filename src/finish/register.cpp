#include "finish/register.hpp"

#include "engine/reflection/reflection.hpp"
#include "finish/finish_panel.hpp"
#include "finish/finish_star.hpp"
#include "finish/rewarded_panel.hpp"
#include "finish/rewarded_video_waiter.hpp"

namespace Templates {

void RegisterFinishTypes(engine::TypeRegistry& registry) {
    registry.Component<UI::FinishStar>();
    registry.Component<UI::FinishPanel>();
    registry.Component<UI::RewardedPanel>();
    registry.Component<UI::RewardedVideoWaiter>();
}

}  // namespace Templates
