#pragma once

#include <cstdint>
#include <string_view>

namespace Templates::Ads {

// The game's own rewarded-video placements, passed to ShowRewardedAd as the member's name.
enum class RewardedVideoPlacement : std::int32_t { CoinMultiplicator = 0, Shop_Coins = 1 };

std::string_view EnumName(RewardedVideoPlacement placement);
bool ParseEnum(std::string_view name, RewardedVideoPlacement& out);

}  // namespace Templates::Ads
