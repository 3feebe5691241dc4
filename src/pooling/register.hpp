#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the object pooler, its pool assets and the spawner demonstration.
void RegisterPoolingTypes(engine::TypeRegistry& registry);
