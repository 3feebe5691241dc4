/*
 * Turns load types into names and back through one shared table.
 */
#include "levels/scenes_load_type.hpp"

#include "engine/base/enum_names.hpp"

namespace Templates::LevelManagement {

namespace {

// Names follow the enum values: Random is 1, so it stands second.
constexpr engine::EnumNames<ScenesLoadType, 3> kNames({"Linear", "Random", "RandomAfterLinear"});

}  // namespace

std::string_view EnumName(ScenesLoadType type) {
    return kNames.Name(type);
}

bool ParseEnum(std::string_view name, ScenesLoadType& out) {
    return kNames.Parse(name, out);
}

}  // namespace Templates::LevelManagement
