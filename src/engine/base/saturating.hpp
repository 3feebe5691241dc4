#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace engine {

// Counters and amounts stop at the ends of their 32-bit range rather than wrap round.
constexpr std::int32_t SaturateToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) {
    // b is at most a 32-bit product or sum, so the 64-bit sum cannot overflow.
    return SaturateToInt32(static_cast<std::int64_t>(a) + b);
}

constexpr std::int32_t SaturatingMultiply(std::int32_t a, std::int32_t b) {
    return SaturateToInt32(static_cast<std::int64_t>(a) * b);
}

}  // namespace engine
