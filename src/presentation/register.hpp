#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the scene decorations for content.
void RegisterPresentationTypes(engine::TypeRegistry& registry);
