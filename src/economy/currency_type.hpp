#pragma once

#include <cstdint>
#include <string_view>

namespace Templates {

// The kinds of price and holding; the wallet is addressed by the member's name as text.
enum class CurrencyType : std::int32_t { Coin = 0, Video = 1, Gem = 2 };

std::string_view EnumName(CurrencyType type);
// Reads a member name; answers false and leaves out alone for any other text.
bool ParseEnum(std::string_view name, CurrencyType& out);

}  // namespace Templates
