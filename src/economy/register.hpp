#pragma once

namespace engine {
class TypeRegistry;
}

namespace Templates {

// Registers the wallet, the coin counter, the coin flight and the coins-for-video button.
void RegisterEconomyTypes(engine::TypeRegistry& registry);

}  // namespace Templates
