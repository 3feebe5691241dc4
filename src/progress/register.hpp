#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the progress bars that content places by themselves.
void RegisterProgressTypes(engine::TypeRegistry& registry);
