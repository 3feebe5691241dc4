#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// The full name of a type as log lines and errors print it.
template <class T>
std::string_view TypeNameOf() {
    if constexpr (requires { T::kTypeName; }) {
        return T::kTypeName;
    } else if constexpr (std::is_same_v<T, float>) {
        return "System.Single";
    } else if constexpr (std::is_same_v<T, double>) {
        return "System.Double";
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return "System.Int64";
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return "System.Int32";
    } else if constexpr (std::is_same_v<T, bool>) {
        return "System.Boolean";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "System.String";
    } else {
        return "unknown";
    }
}

}  // namespace engine
