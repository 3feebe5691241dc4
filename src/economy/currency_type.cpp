/*
 * Converts CurrencyType to text and back through one shared table, whose entries follow the enum's
 * values from 0 to 2.
 */
#include "economy/currency_type.hpp"

#include "engine/base/enum_names.hpp"

namespace Templates {

namespace {

constexpr engine::EnumNames<CurrencyType, 3> kNames({"Coin", "Video", "Gem"});

}  // namespace

std::string_view EnumName(CurrencyType value) {
    return kNames.Name(value);
}

bool ParseEnum(std::string_view name, CurrencyType& out) {
    return kNames.Parse(name, out);
}

}  // namespace Templates
