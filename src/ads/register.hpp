#pragma once

namespace engine {
class TypeRegistry;
}

namespace Templates::Ads {

// Registers the ads manager.
void RegisterAdsTypes(engine::TypeRegistry& registry);

}  // namespace Templates::Ads
