#pragma once

#include <array>
#include <string_view>

namespace Quilvex::GameUtils {

// The string ids that code sets rather than content: the settings panel's states, the consent
// answer, the advert screen. validate counts them as used.
namespace StringIds {
inline constexpr std::string_view On = "settings.on";
inline constexpr std::string_view Off = "settings.off";
inline constexpr std::string_view AdvertTitle = "advert.title";
inline constexpr std::string_view AdvertPitch = "advert.pitch";
inline constexpr std::string_view AdvertRewardIn = "advert.reward_in";
inline constexpr std::string_view AdvertBackIn = "advert.back_in";
inline constexpr std::string_view AdvertClose = "advert.close";
inline constexpr std::string_view AdvertConsentGiven = "advert.consent_given";
inline constexpr std::string_view AdvertConsentNotGiven = "advert.consent_not_given";
}  // namespace StringIds

inline constexpr std::array kCodeStringIds = {StringIds::On,
                                              StringIds::Off,
                                              StringIds::AdvertTitle,
                                              StringIds::AdvertPitch,
                                              StringIds::AdvertRewardIn,
                                              StringIds::AdvertBackIn,
                                              StringIds::AdvertClose,
                                              StringIds::AdvertConsentGiven,
                                              StringIds::AdvertConsentNotGiven};

}  // namespace Quilvex::GameUtils
