#pragma once

#include <cstdint>
#include <string_view>

namespace Templates::LevelManagement {

// How the level manager picks the level that follows the one just finished.
enum class ScenesLoadType : std::int32_t { Linear = 0, Random = 1, RandomAfterLinear = 2 };

std::string_view EnumName(ScenesLoadType type);
// Reads a member name; answers false and leaves `out` alone for any other text.
bool ParseEnum(std::string_view name, ScenesLoadType& out);

}  // namespace Templates::LevelManagement
