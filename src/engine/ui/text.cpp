#include "engine/ui/text.hpp"

#include <array>

namespace engine {

namespace {

constexpr std::array<std::string_view, 9> kAnchorNames{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                       "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                       "LowerLeft",  "LowerCenter",  "LowerRight"};

}  // namespace

std::string_view EnumName(TextAnchor anchor) {
    return kAnchorNames.at(static_cast<std::size_t>(anchor));
}

bool ParseEnum(std::string_view name, TextAnchor& out) {
    for (std::size_t i = 0; i < kAnchorNames.size(); ++i) {
        if (kAnchorNames[i] == name) {
            out = static_cast<TextAnchor>(i);
            return true;
        }
    }
    return false;
}

}  // namespace engine
