#pragma once

namespace engine {

class TypeRegistry;

// The world's physics, camera, renderer, line, animation and particle types, for content.
void RegisterWorldTypes(TypeRegistry& registry);

}  // namespace engine
