#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace engine {

// Enumerations numbered 0, 1, 2... read back from their member names, as content writes them.
template <class E, std::size_t N>
bool ParseEnumName(const std::array<std::string_view, N>& names, std::string_view name, E& out) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) {
            out = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

}  // namespace engine
