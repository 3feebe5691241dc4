#pragma once

namespace engine {
class World;
class TypeRegistry;
}  // namespace engine

namespace Templates {

// Hooks the core services into a world: the hash cache that fills after the first scene load.
void RegisterCore(engine::World& world);

// Registers the core components with their editor-set fields.
void RegisterCoreTypes(engine::TypeRegistry& registry);

}  // namespace Templates
