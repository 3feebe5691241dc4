#include "ads/rewarded_video_placement.hpp"

#include <array>
#include <cstddef>

#include "engine/base/enum_names.hpp"

namespace Templates::Ads {

namespace {

constexpr std::array<std::string_view, 2> kPlacementNames = {"CoinMultiplicator", "Shop_Coins"};

}  // namespace

std::string_view EnumName(RewardedVideoPlacement placement) {
    auto index = static_cast<std::size_t>(placement);
    return index < kPlacementNames.size() ? kPlacementNames[index] : std::string_view();
}

bool ParseEnum(std::string_view name, RewardedVideoPlacement& out) {
    return engine::ParseEnumName(kPlacementNames, name, out);
}

}  // namespace Templates::Ads
