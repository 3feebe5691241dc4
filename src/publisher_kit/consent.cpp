/*
 * Resolves and stores the player's answer on analytics. A change goes to the store and to the
 * run's own answer before the kit hears of it, so AnalyticsConsent already gives the new answer by
 * then.
 */
#include "publisher_kit/consent.hpp"

#include "engine/prefs/prefs.hpp"
#include "engine/world/world.hpp"
#include "publisher_kit/kit_environment.hpp"
#include "publisher_kit/kit_keys.hpp"
#include "publisher_kit/qx_manager.hpp"

namespace Quilvex::GameUtils {

std::optional<bool> AnalyticsConsent(engine::World& world) {
    if (const auto& given = world.Extension<KitEnvironment>().consent; given.has_value()) {
        return given;
    }
    // A missing key is not a refusal: it yields the run's default, while a stored 0 yields false.
    if (!world.prefs().HasKey(PrefsAnalyticsConsent)) {
        return world.Extension<KitEnvironment>().defaultConsent;
    }
    return world.prefs().GetInt(PrefsAnalyticsConsent, 0) == 1;
}

void SetAnalyticsConsent(engine::World& world, bool allowed) {
    world.prefs().SetInt(PrefsAnalyticsConsent, allowed ? 1 : 0);
    // The run's own answer was only the first one: the player's later choice holds for the run.
    if (auto& given = world.Extension<KitEnvironment>().consent; given.has_value()) {
        given = allowed;
    }
    if (QXManager* kit = QXManager::TryInstance(world)) {
        kit->OnConsentChanged(allowed);
    } else if (!allowed) {
        // With no kit instance to tell, the stored id is deleted here directly.
        world.prefs().DeleteKey(PrefsInstallId);
    }
}

}  // namespace Quilvex::GameUtils
