/*
 * Registers the box and sphere colliders with the type registry, through its Component template.
 */
#include "engine/physics/register.hpp"

#include "engine/physics/collider.hpp"
#include "engine/reflection/reflection.hpp"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    registry.Component<BoxCollider>();
    registry.Component<SphereCollider>();
}

}  // namespace engine
