/*
 * Turns a text anchor into its name by using the enumerator as a table index; a value outside the
 * table gives "UpperLeft".
 */
#include "engine/text.hpp"

#include <array>

namespace engine {

std::string_view EnumName(TextAnchor anchor) {
    static constexpr std::array<std::string_view, 9> kNames{
        "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
        "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
    auto index = static_cast<std::size_t>(anchor);
    return index < kNames.size() ? kNames[index] : kNames[0];
}

}  // namespace engine
