/*
 * Keeps no state of its own: each call goes straight to the store it is given, and reading takes
 * any stored number but 0 as on.
 */
#include "engine/audio/audio_settings.hpp"

#include "engine/prefs/prefs.hpp"

namespace engine::AudioSettings {

bool IsMusicEnabled(const PrefsStore& prefs) {
    return prefs.GetInt(kMusicEnabledKey, 1) != 0;
}

bool IsSoundEnabled(const PrefsStore& prefs) {
    return prefs.GetInt(kSoundEnabledKey, 1) != 0;
}

void SetMusicEnabled(PrefsStore& prefs, bool enabled) {
    prefs.SetInt(kMusicEnabledKey, enabled ? 1 : 0);
}

void SetSoundEnabled(PrefsStore& prefs, bool enabled) {
    prefs.SetInt(kSoundEnabledKey, enabled ? 1 : 0);
}

}  // namespace engine::AudioSettings
