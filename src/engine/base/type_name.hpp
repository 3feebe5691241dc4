#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace engine {

// The C++ name of a type, demangled, as in "std::vector<int, std::allocator<int> >".
std::string DemangledName(const std::type_info& type);

// The full name of a type as log lines and errors print it: its registered dotted name, the
// runtime's name of a built-in value type, or else its full C++ name.
template <class T>
std::string_view TypeNameOf() {
    if constexpr (requires { T::kTypeName; }) {
        return T::kTypeName;
    } else if constexpr (std::is_same_v<T, float>) {
        return "System.Single";
    } else if constexpr (std::is_same_v<T, double>) {
        return "System.Double";
    } else if constexpr (std::is_same_v<T, bool>) {
        return "System.Boolean";
    } else if constexpr (std::is_same_v<T, char>) {
        return "System.Char";
    } else if constexpr (std::is_same_v<T, std::int8_t>) {
        return "System.SByte";
    } else if constexpr (std::is_same_v<T, std::uint8_t>) {
        return "System.Byte";
    } else if constexpr (std::is_same_v<T, std::int16_t>) {
        return "System.Int16";
    } else if constexpr (std::is_same_v<T, std::uint16_t>) {
        return "System.UInt16";
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return "System.Int32";
    } else if constexpr (std::is_same_v<T, std::uint32_t>) {
        return "System.UInt32";
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return "System.Int64";
    } else if constexpr (std::is_same_v<T, std::uint64_t>) {
        return "System.UInt64";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "System.String";
    } else {
        // Made once per type and never changed.
        static const std::string name = DemangledName(typeid(T));
        return name;
    }
}

}  // namespace engine
