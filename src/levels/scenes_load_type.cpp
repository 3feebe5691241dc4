#include "levels/scenes_load_type.hpp"

#include <array>

namespace Templates::LevelManagement {

namespace {

constexpr std::array<std::string_view, 3> kNames = {"Linear", "Random", "RandomAfterLinear"};

}  // namespace

std::string_view EnumName(ScenesLoadType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}

bool ParseEnum(std::string_view name, ScenesLoadType& out) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            out = static_cast<ScenesLoadType>(i);
            return true;
        }
    }
    return false;
}

}  // namespace Templates::LevelManagement
