#pragma once

namespace engine {
class TypeRegistry;
}

namespace Templates {

// Registers the core components with their editor-set fields.
void RegisterCoreTypes(engine::TypeRegistry& registry);

}  // namespace Templates
