#pragma once

#include <string_view>

namespace Quilvex::GameUtils {

// The store keys of the player's settings; each holds across runs, and a reset of the progress
// keeps them. Music and sounds are the audio service's keys.
inline constexpr std::string_view PrefsMusicEnabled = "MusicEnabled";
inline constexpr std::string_view PrefsSoundEnabled = "SoundEnabled";
inline constexpr std::string_view PrefsVibrationEnabled = "VibrationEnabled";
inline constexpr std::string_view PrefsLanguage = "Language";
// 1 when the player allows analytics, 0 when not; absent until the player has answered.
inline constexpr std::string_view PrefsAnalyticsConsent = "AnalyticsConsent";

// The kit's own keys: the install's identity and its experiment draws, also kept by a reset.
inline constexpr std::string_view PrefsInstallId = "InstallId";
inline constexpr std::string_view PrefsInstallTime = "InstallTime";
inline constexpr std::string_view PrefsExperimentPrefix = "Experiment.";

}  // namespace Quilvex::GameUtils
