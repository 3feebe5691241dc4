#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

// Number forms of log lines: floats in the shortest text that reads back, bools as True/False.
std::string ToText(float value);
std::string ToText(double value);
std::string ToText(bool value);
std::string ToText(std::int64_t value);
std::string ToText(std::uint64_t value);
// The general number form with at most the given significant digits: 1234567.8 with 7 digits is
// "1234568", 12345678 is "1.234568E+07", 30 is "30" and 2.5 is "2.5".
std::string GeneralText(double value, int significantDigits);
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
// The text is appended to out.
void FormatListTo(std::string& out, std::string_view pattern, const std::string_view* args,
                  std::size_t count);

// The text of one argument: text and member names are viewed in place; numbers are written into
// owned, which stays within the short-string buffer.
template <class T>
std::string_view TextView(const T& value, std::string& owned) {
    if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
        return value != nullptr ? std::string_view(value) : std::string_view();
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string_view(value);
    } else if constexpr (std::is_enum_v<T>) {
        // Member names are views of static text.
        const std::string_view name = EnumName(value);
        return name;
    } else {
        owned = ToText(value);
        return owned;
    }
}

// Appends the formatted text to out; into a string with room enough this allocates nothing.
template <class... Args>
void FormatTo(std::string& out, std::string_view pattern, const Args&... args) {
    std::array<std::string, sizeof...(Args)> owned;
    std::size_t next = 0;
    // A braced list is evaluated from left to right, so each argument gets its own slot.
    std::array<std::string_view, sizeof...(Args)> views{TextView(args, owned[next++])...};
    FormatListTo(out, pattern, views.data(), views.size());
}

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    FormatTo(out, pattern, args...);
    return out;
}

}  // namespace engine
