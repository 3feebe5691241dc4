/*
 * Reads and writes the player's on/off settings in the world's store and carries out what depends
 * on stored answers: the buzz, the consent given to the adverts and the reset of progress. The
 * functions keep no state of their own, so each call acts on what the store holds at that moment.
 */
#include "publisher_kit/settings/player_settings.hpp"

#include <array>

#include "ads/ads_manager.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/world/world.hpp"
#include "levels/level_manager.hpp"
#include "publisher_kit/consent.hpp"
#include "publisher_kit/kit_environment.hpp"
#include "publisher_kit/kit_keys.hpp"

namespace Quilvex::GameUtils {

namespace {

// A bought removal of adverts is a purchase, not progress: a reset keeps it too.
constexpr std::array kKeptKeys = {
    PrefsMusicEnabled,     PrefsSoundEnabled,
    PrefsVibrationEnabled, PrefsLanguage,
    PrefsAnalyticsConsent, PrefsInstallId,
    PrefsInstallTime,      Templates::Ads::AdsManager::PrefsIsAdsEnabled};

bool Kept(std::string_view key) {
    for (std::string_view kept : kKeptKeys) {
        if (key == kept) {
            return true;
        }
    }
    // Experiment keys are kept by their prefix, whatever name follows it.
    return key.starts_with(PrefsExperimentPrefix);
}

}  // namespace

bool SettingOn(engine::World& world, std::string_view key) {
    return world.prefs().GetInt(key, 1) != 0;
}

void SetSetting(engine::World& world, std::string_view key, bool on) {
    world.prefs().SetInt(key, on ? 1 : 0);
}

void Vibrate(engine::World& world, int milliseconds) {
    const auto& vibrate = world.Extension<KitEnvironment>().vibrate;
    if (vibrate && SettingOn(world, PrefsVibrationEnabled)) {
        vibrate(milliseconds);
    }
}

// A question not yet answered compares unequal to true, so the adverts are then told that there is
// no consent.
void TellAdsConsent(engine::World& world) {
    if (auto* ads = world.FindObjectOfType<Templates::Ads::AdsManager>()) {
        ads->Impl().HasUserConsent = AnalyticsConsent(world) == true;
    }
}

// The store is cleared before the load, so the level that starts finds no old progress there.
// Without a level manager scene 1 is loaded directly.
void ResetProgress(engine::World& world) {
    engine::PrefsStore& prefs = world.prefs();
    for (const engine::PrefsEntry& entry : prefs.Entries()) {
        if (!Kept(entry.key)) {
            prefs.DeleteKey(entry.key);
        }
    }
    world.log().Info("Progress reset: settings and consent kept, loading the first level");
    if (auto* levels = world.FindObjectOfType<Templates::LevelManagement::LevelManager>()) {
        levels->LoadLastLevel();
    } else {
        world.LoadScene(1);
    }
}

}  // namespace Quilvex::GameUtils
