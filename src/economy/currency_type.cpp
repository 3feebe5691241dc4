#include "economy/currency_type.hpp"

#include <array>
#include <cstddef>

#include "engine/base/enum_names.hpp"

namespace Templates {

namespace {

constexpr std::array<std::string_view, 3> kCurrencyNames = {"Coin", "Video", "Gem"};

}  // namespace

std::string_view EnumName(CurrencyType type) {
    auto index = static_cast<std::size_t>(type);
    return index < kCurrencyNames.size() ? kCurrencyNames[index] : std::string_view();
}

bool ParseEnum(std::string_view name, CurrencyType& out) {
    return engine::ParseEnumName(kCurrencyNames, name, out);
}

}  // namespace Templates
