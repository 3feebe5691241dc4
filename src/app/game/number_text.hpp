#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

// The whole text as a finite decimal number; nothing for NaN, infinities, out-of-range values,
// empty text or trailing characters.
std::optional<double> FiniteNumber(std::string_view text);

// The whole text as a decimal integer that fits in 64 bits.
std::optional<std::int64_t> WholeNumber(std::string_view text);

}  // namespace app
