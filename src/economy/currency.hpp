#pragma once

#include <cstdint>
#include <string>

#include "core/player_prefs_property.hpp"

namespace Templates {

// One currency of the wallet: its name and its amount in the preference store. Creating one writes
// nothing, so the default holds for as long as the amount was never changed.
class Currency {
public:
    Currency(std::string type, std::int32_t defaultAmount)
        : Type(type), Current(type + "Amount", defaultAmount) {}

    const std::string Type;
    Tools::PlayerPrefsProperty<std::int32_t> Current;
};

}  // namespace Templates
