#pragma once

namespace engine {
class TypeRegistry;
}

namespace Templates {

// The inventory's component and its item and group assets.
void RegisterInventoryTypes(engine::TypeRegistry& registry);

}  // namespace Templates
