/*
 * Adds AdsManager to the given type registry as a component.
 */
#include "ads/register.hpp"

#include "ads/ads_manager.hpp"
#include "engine/reflection/reflection.hpp"

namespace Templates::Ads {

void RegisterAdsTypes(engine::TypeRegistry& registry) {
    registry.Component<AdsManager>();
}

}  // namespace Templates::Ads
