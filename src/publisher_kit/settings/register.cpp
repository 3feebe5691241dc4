/*
 * Puts the settings and consent panels, the win's vibration and the coin reward experiment into
 * the type registry as components.
 */
#include "publisher_kit/settings/register.hpp"

#include "engine/reflection/reflection.hpp"
#include "publisher_kit/settings/reward_experiment.hpp"
#include "publisher_kit/settings/settings_panel.hpp"

namespace Quilvex::GameUtils {

void RegisterSettingsTypes(engine::TypeRegistry& registry) {
    registry.Component<SettingsPanel>();
    registry.Component<ConsentPanel>();
    registry.Component<WinVibration>();
    registry.Component<RewardExperiment>();
}

}  // namespace Quilvex::GameUtils
