#pragma once

namespace engine {
class TypeRegistry;
}

namespace Templates {

// Registers the end-of-level finish panel and its stars.
void RegisterFinishTypes(engine::TypeRegistry& registry);

}  // namespace Templates
