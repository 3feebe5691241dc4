#pragma once

namespace engine {
class TypeRegistry;
}

namespace Templates {

// The shop catalogue's component, its item and group assets and the currency sprite record.
void RegisterShopTypes(engine::TypeRegistry& registry);

}  // namespace Templates
