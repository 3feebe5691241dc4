#pragma once

#include <string_view>

namespace engine {
class World;
}

namespace Quilvex::GameUtils {

// An on/off setting of the store (1 or 0, on by default).
bool SettingOn(engine::World& world, std::string_view key);
void SetSetting(engine::World& world, std::string_view key, bool on);

// A short buzz on phones when the player has vibration on; nothing where the platform has none.
void Vibrate(engine::World& world, int milliseconds);

// Tells the advert provider whether the player gave consent.
void TellAdsConsent(engine::World& world);

// Clears the player's progress, coins and items, keeps the settings, the consent and the kit's
// install record, and loads the first level.
void ResetProgress(engine::World& world);

}  // namespace Quilvex::GameUtils
