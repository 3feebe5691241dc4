#pragma once

#include <cstdint>
#include <string_view>

namespace Templates::ItemSystems::ShopSystem::UI {

// The look of an item button.
enum class AvailableStatus : std::int32_t {
    Locked = 0,
    AvailableToUse = 1,
    AvailableToShopForCurrency = 2
};

std::string_view EnumName(AvailableStatus status);
bool ParseEnum(std::string_view name, AvailableStatus& out);

}  // namespace Templates::ItemSystems::ShopSystem::UI
