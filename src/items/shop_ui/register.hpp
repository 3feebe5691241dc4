#pragma once

namespace engine {
class TypeRegistry;
}

namespace Templates {

// The shop window, its tabs and pages, and the item and buy buttons.
void RegisterShopUiTypes(engine::TypeRegistry& registry);

}  // namespace Templates
