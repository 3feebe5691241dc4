#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace engine {

// The member names of an enumeration numbered 0, 1, 2..., as content and logs write them. Each
// enumeration's EnumName and ParseEnum go through one of these, so every enumeration treats an
// unknown value the same way: a value without a member has the empty name, and a name without a
// member is refused.
template <class E, std::size_t N>
class EnumNames {
public:
    constexpr explicit EnumNames(std::array<std::string_view, N> names) : names_(names) {}

    constexpr std::string_view Name(E value) const {
        const auto index = static_cast<std::size_t>(value);
        return index < N ? names_[index] : std::string_view();
    }

    constexpr bool Parse(std::string_view name, E& out) const {
        for (std::size_t i = 0; i < N; ++i) {
            if (names_[i] == name) {
                out = static_cast<E>(i);
                return true;
            }
        }
        return false;
    }

private:
    std::array<std::string_view, N> names_;
};

}  // namespace engine
