/*
 * Turns a whole text into a number or into nothing, so that callers never see a partly parsed
 * value.
 */
#include "app/game/number_text.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace app {

std::optional<double> FiniteNumber(std::string_view text) {
    // from_chars for floating point is missing from some standard libraries, so strtod reads it.
    const std::string copy(text);
    // strtod skips leading white space by itself, so such text has to be refused first.
    if (copy.empty() || std::isspace(static_cast<unsigned char>(copy.front()))) {
        return std::nullopt;
    }
    char* end = nullptr;
    // strtod does not clear errno on success, so an old ERANGE would refuse a good number.
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int64_t> WholeNumber(std::string_view text) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // For "12x" the parse succeeds but stops at the x, so the end is compared too.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace app
