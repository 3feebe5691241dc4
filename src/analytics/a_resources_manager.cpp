/*
 * Carries out the deferred unload and shortens type names for the load log.
 */
#include "analytics/a_resources_manager.hpp"

namespace Quilvex {

void AResourcesManager::OnUpdate() {
    if (!_needUnload) {
        return;
    }
    _needUnload = false;
    Loader().UnloadUnusedAssets();
}

// "Quilvex.Item" gives "Item"; a name without a dot comes back whole.
std::string_view AResourcesManager::ShortName(std::string_view fullName) {
    const std::size_t dot = fullName.rfind('.');
    return dot == std::string_view::npos ? fullName : fullName.substr(dot + 1);
}

}  // namespace Quilvex
