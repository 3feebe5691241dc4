#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Number forms of log lines: floats in the shortest text that reads back, bools as True/False.
std::string ToText(float value);
std::string ToText(double value);
std::string ToText(bool value);
std::string ToText(std::int64_t value);
std::string ToText(std::uint64_t value);
inline std::string ToText(std::string_view value) {
    return std::string(value);
}
inline std::string ToText(const std::string& value) {
    return value;
}
inline std::string ToText(const char* value) {
    return value ? value : "";
}

template <std::signed_integral T>
requires(!std::same_as<T, bool>) std::string ToText(T value) {
    return ToText(static_cast<std::int64_t>(value));
}
template <std::unsigned_integral T>
requires(!std::same_as<T, bool>) std::string ToText(T value) {
    return ToText(static_cast<std::uint64_t>(value));
}

// Enumerations print by member name through an EnumName overload found next to the enum.
template <class E>
requires std::is_enum_v<E> std::string ToText(E value) {
    return std::string(EnumName(value));
}

// Error messages quote at most this much of a value they name, then "...".
constexpr std::size_t kQuotedPrefix = 60;

// The text in double quotes, cut to kQuotedPrefix bytes (never inside a UTF-8 sequence).
std::string QuotePrefix(std::string_view text);

// Composite formatting: "{0}" and "{1}" take the arguments by position; "{{" and "}}" escape.
std::string FormatList(std::string_view pattern, const std::string* args, std::size_t count);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    std::array<std::string, sizeof...(Args)> texts{ToText(args)...};
    return FormatList(pattern, texts.data(), texts.size());
}

}  // namespace engine
