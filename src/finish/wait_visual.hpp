#pragma once

#include <cstdint>
#include <string_view>

namespace Templates::UI {

// How a waiter shows that a rewarded video is not ready yet.
enum class WaitVisual : std::int32_t { FadeWhileWait = 0, RotateLoadImage = 1 };

std::string_view EnumName(WaitVisual visual);
bool ParseEnum(std::string_view name, WaitVisual& out);

}  // namespace Templates::UI
