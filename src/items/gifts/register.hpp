#pragma once

namespace engine {
class TypeRegistry;
}

namespace Templates {

// The gift queue's component and the gift asset.
void RegisterGiftsTypes(engine::TypeRegistry& registry);

}  // namespace Templates
