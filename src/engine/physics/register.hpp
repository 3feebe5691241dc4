#pragma once

namespace engine {

class TypeRegistry;

// The colliders, for content.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
