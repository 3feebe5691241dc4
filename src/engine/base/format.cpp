/*
 * Turns numbers and bools into text, fills numbered placeholders in a pattern and quotes shortened
 * text for messages. For a float or double, Shortest finds the fewest digits that parse back to
 * the same value, and Layout rearranges that scientific text into plain or exponent form.
 * GeneralText takes a digit count from the caller instead and leaves the layout to snprintf.
 * FormatListTo receives arguments that are text already, so it needs no knowledge of their types.
 */
#include "engine/base/format.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

// Writes the digits of a scientific form ("d.ddde-XX") in plain notation, or in the "1E+20" form
// when the exponent is far from zero.
std::string Layout(const char* scientific) {
    std::string text(scientific);
    std::string sign;
    if (text[0] == '-') {
        sign = "-";
        text.erase(0, 1);
    }
    std::size_t e = text.find('e');
    int exponent = std::atoi(text.c_str() + e + 1);
    std::string digits = text.substr(0, e);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    // Plain notation covers magnitudes from 0.00001 up to just below 1E+15; past that, "1.5e+20"
    // becomes "1.5E+20".
    if (exponent < -5 || exponent >= 15) {
        std::string mantissa = digits.substr(0, 1);
        if (digits.size() > 1) {
            mantissa += "." + digits.substr(1);
        }
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return sign + mantissa + exp;
    }
    // "5e-02" gets one zero after the point and becomes "0.05".
    if (exponent < 0) {
        return sign + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    // Exponent 3 means four integer digits: "12" is padded to "1200", while "12345" is split into
    // "1234.5".
    auto intDigits = static_cast<std::size_t>(exponent + 1);
    if (digits.size() <= intDigits) {
        return sign + digits + std::string(intDigits - digits.size(), '0');
    }
    return sign + digits.substr(0, intDigits) + "." + digits.substr(intDigits);
}

// Tries increasing precision until the text parses back to the same value.
template <class T>
std::string Shortest(T value, int maxDigits) {
    // NaN alone differs from itself. It and the infinities must leave here, because Layout needs
    // text with an exponent.
    if (value != value) {
        return "NaN";
    }
    if (value > std::numeric_limits<T>::max()) {
        return "Infinity";
    }
    if (value < std::numeric_limits<T>::lowest()) {
        return "-Infinity";
    }
    if (value == 0) {
        return std::signbit(value) ? "-0" : "0";
    }
    char buffer[64];
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
        // Comparing as T lets 0.1f stop at one digit, although its value as a double differs from
        // 0.1.
        if (static_cast<T>(std::strtod(buffer, nullptr)) == value) {
            break;
        }
    }
    return Layout(buffer);
}

}  // namespace

std::string ToText(float value) {
    // Nine digits for a float and 17 for a double are enough to read back the exact value.
    return Shortest(value, 9);
}
std::string ToText(double value) {
    return Shortest(value, 17);
}
std::string GeneralText(double value, int significantDigits) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.*G", significantDigits, value);
    return std::string(buffer, static_cast<std::size_t>(std::max(length, 0)));
}

std::string ToText(bool value) {
    return value ? "True" : "False";
}
std::string ToText(std::int64_t value) {
    return std::to_string(value);
}
std::string ToText(std::uint64_t value) {
    return std::to_string(value);
}

void FormatListTo(std::string& out, std::string_view pattern, const std::string_view* args,
                  std::size_t count) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // Doubled braces are taken first, so "{{0}}" gives the text "{0}" and uses no argument.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        std::size_t close = pattern.find('}', i);
        std::size_t index = 0;
        bool valid = close != std::string_view::npos && close > i + 1;
        for (std::size_t j = i + 1; valid && j < close; ++j) {
            valid = pattern[j] >= '0' && pattern[j] <= '9';
            index = index * 10 + static_cast<std::size_t>(pattern[j] - '0');
        }
        // A placeholder that is empty, not a number or past the last argument stays in the text:
        // the brace is copied here and the loop copies the rest.
        if (!valid || index >= count) {
            out += c;
            continue;
        }
        out += args[index];
        i = close;
    }
}

std::string QuotePrefix(std::string_view text) {
    const bool whole = text.size() <= kQuotedPrefix;
    std::size_t cut = whole ? text.size() : kQuotedPrefix;
    // A cut never splits a UTF-8 sequence.
    while (!whole && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    std::string quoted;
    // Room for the opening quote and the longer ending, three dots and a quote.
    quoted.reserve(cut + 5);
    quoted.push_back('"');
    quoted.append(text.substr(0, cut));
    quoted.append(whole ? "\"" : "...\"");
    return quoted;
}

}  // namespace engine
