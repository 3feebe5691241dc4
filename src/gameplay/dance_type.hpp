#pragma once

#include <cstdint>
#include <string_view>

// The dance a dancer plays; the animator has a state named after each member.
enum class DanceType : std::int32_t { StepDance = 0, WaveDance = 1, YmcaDance = 2 };

std::string_view EnumName(DanceType type);
// Reads a member name; answers false and leaves out alone for any other text.
bool ParseEnum(std::string_view name, DanceType& out);
