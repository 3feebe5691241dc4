/*
 * Turns DanceType values into their names and back through one table, which must keep the order of
 * the enum's values.
 */
#include "gameplay/dance_type.hpp"

#include "engine/base/enum_names.hpp"

namespace {

constexpr engine::EnumNames<DanceType, 3> kDanceNames({"StepDance", "WaveDance", "YmcaDance"});

}  // namespace

std::string_view EnumName(DanceType type) {
    return kDanceNames.Name(type);
}

bool ParseEnum(std::string_view name, DanceType& out) {
    return kDanceNames.Parse(name, out);
}
