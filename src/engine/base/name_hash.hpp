#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The one stable string hash of animation parameter and state names (32-bit FNV-1a).
constexpr std::int32_t NameHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

}  // namespace engine
