#pragma once

namespace engine {

class TypeRegistry;

// The camera, renderers, lines, particles, materials and sprites, for content.
void RegisterGraphicsTypes(TypeRegistry& registry);

}  // namespace engine
