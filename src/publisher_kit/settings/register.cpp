#include "publisher_kit/settings/register.hpp"

#include "engine/reflection/reflection.hpp"
#include "publisher_kit/settings/settings_panel.hpp"

namespace Quilvex::GameUtils {

void RegisterSettingsTypes(engine::TypeRegistry& registry) {
    registry.Component<SettingsPanel>();
    registry.Component<ConsentPanel>();
    registry.Component<WinVibration>();
}

}  // namespace Quilvex::GameUtils
