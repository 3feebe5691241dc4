#pragma once

namespace engine {

class TypeRegistry;

// Registers the engine's own content types: the transform (always known) and material assets.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace engine
