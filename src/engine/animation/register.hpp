#pragma once

namespace engine {

class TypeRegistry;

// Animation clips, controllers and the animator, for content.
void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace engine
