#pragma once

namespace engine {
class TypeRegistry;
}

namespace Quilvex::GameUtils {

// Registers the settings panel, the consent panel and the win's vibration.
void RegisterSettingsTypes(engine::TypeRegistry& registry);

}  // namespace Quilvex::GameUtils
