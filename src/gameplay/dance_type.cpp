#include "gameplay/dance_type.hpp"

#include <array>
#include <cstddef>

namespace {

constexpr std::array<std::string_view, 3> kDanceNames = {"StepDance", "WaveDance", "YmcaDance"};

}  // namespace

std::string_view EnumName(DanceType type) {
    auto index = static_cast<std::size_t>(type);
    return index < kDanceNames.size() ? kDanceNames[index] : std::string_view();
}

bool ParseEnum(std::string_view name, DanceType& out) {
    for (std::size_t i = 0; i < kDanceNames.size(); ++i) {
        if (kDanceNames[i] == name) {
            out = static_cast<DanceType>(i);
            return true;
        }
    }
    return false;
}
