#pragma once

namespace engine {

class TypeRegistry;

// Registers the engine's own content types, each service's list in turn (the transform is always
// known).
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace engine
