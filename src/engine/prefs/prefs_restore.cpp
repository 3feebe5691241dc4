#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/prefs/prefs.hpp"

namespace engine {

namespace {

using IntLimits = std::numeric_limits<std::int32_t>;

// A whole number as an integer field takes it; nothing when it is refused.
std::optional<PrefsValue> AsInt(const StoredValue& value, IntRange range) {
    const bool saturate = range == IntRange::Saturate;
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        if (*number >= IntLimits::min() && *number <= IntLimits::max()) {
            return PrefsValue(static_cast<std::int32_t>(*number));
        }
        if (saturate) {
            return PrefsValue(*number < 0 ? IntLimits::min() : IntLimits::max());
        }
        return std::nullopt;
    }
    if (const auto* large = std::get_if<std::uint64_t>(&value)) {
        if (*large <= static_cast<std::uint64_t>(IntLimits::max())) {
            return PrefsValue(static_cast<std::int32_t>(*large));
        }
        return saturate ? std::optional<PrefsValue>(IntLimits::max()) : std::nullopt;
    }
    // A real is another type, even when it happens to be whole.
    return std::nullopt;
}

// Any number as a float field takes it: one beyond the float range is held at its largest finite
// value, which the narrowing alone would leave undefined; infinities and NaN are kept.
std::optional<PrefsValue> AsFloat(const StoredValue& value) {
    double number = 0;
    if (const auto* real = std::get_if<double>(&value)) {
        number = *real;
    } else if (const auto* whole = std::get_if<std::int64_t>(&value)) {
        number = static_cast<double>(*whole);
    } else if (const auto* large = std::get_if<std::uint64_t>(&value)) {
        number = static_cast<double>(*large);
    } else {
        return std::nullopt;
    }
    constexpr double kMax = std::numeric_limits<float>::max();
    const double kept = std::isfinite(number) ? std::clamp(number, -kMax, kMax) : number;
    return PrefsValue(static_cast<float>(kept));
}

std::optional<PrefsValue> AsString(StoredValue& value) {
    if (auto* text = std::get_if<std::string>(&value)) {
        return PrefsValue(std::move(*text));
    }
    return std::nullopt;
}

}  // namespace

bool PrefsStore::Restore(std::string_view key, PrefsKind kind, StoredValue value, IntRange range) {
    std::optional<PrefsValue> taken;
    switch (kind) {
        case PrefsKind::Int:
            taken = AsInt(value, range);
            break;
        case PrefsKind::Float:
            taken = AsFloat(value);
            break;
        case PrefsKind::String:
            taken = AsString(value);
            break;
    }
    if (!taken) {
        return false;
    }
    // A slot already there keeps its place in the list of changes.
    values_.try_emplace(std::string(key)).first->second.value = std::move(taken);
    return true;
}

}  // namespace engine
