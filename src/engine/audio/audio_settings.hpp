#pragma once

#include <string_view>

namespace engine {

class PrefsStore;

// The player's two audio switches, kept in the store as 1 or 0 and on (1) while absent; a
// settings screen writes them and the audio service follows them from the next frame on.
namespace AudioSettings {

inline constexpr std::string_view kMusicEnabledKey = "MusicEnabled";
inline constexpr std::string_view kSoundEnabledKey = "SoundEnabled";

bool IsMusicEnabled(const PrefsStore& prefs);
bool IsSoundEnabled(const PrefsStore& prefs);
void SetMusicEnabled(PrefsStore& prefs, bool enabled);
void SetSoundEnabled(PrefsStore& prefs, bool enabled);

}  // namespace AudioSettings

}  // namespace engine
