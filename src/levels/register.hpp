#pragma once

namespace engine {
class TypeRegistry;
}

namespace Templates {

// Registers the level sequence's components, its level list asset and the list's record.
void RegisterLevelsTypes(engine::TypeRegistry& registry);

}  // namespace Templates
