#pragma once

namespace engine {
class TypeRegistry;
}

namespace Quilvex::GameUtils {

// Registers the kit's facade component, which content places in the first scene.
void RegisterPublisherKitTypes(engine::TypeRegistry& registry);

}  // namespace Quilvex::GameUtils
