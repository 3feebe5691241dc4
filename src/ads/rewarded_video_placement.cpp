/*
 * Turns placements into names and back through one table, so both directions agree.
 */
#include "ads/rewarded_video_placement.hpp"

#include "engine/base/enum_names.hpp"

namespace Templates::Ads {

namespace {

// Names follow the order of the enum's values.
constexpr engine::EnumNames<RewardedVideoPlacement, 2> kNames({"CoinMultiplicator", "Shop_Coins"});

}  // namespace

std::string_view EnumName(RewardedVideoPlacement value) {
    return kNames.Name(value);
}

bool ParseEnum(std::string_view name, RewardedVideoPlacement& out) {
    return kNames.Parse(name, out);
}

}  // namespace Templates::Ads
