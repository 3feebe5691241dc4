/*
 * Converts WaitVisual values to and from their member names through one table, whose order must
 * follow the enum's numbering.
 */
#include "finish/wait_visual.hpp"

#include "engine/base/enum_names.hpp"

namespace Templates::UI {

namespace {

constexpr engine::EnumNames<WaitVisual, 2> kNames({"FadeWhileWait", "RotateLoadImage"});

}  // namespace

std::string_view EnumName(WaitVisual value) {
    return kNames.Name(value);
}

bool ParseEnum(std::string_view name, WaitVisual& out) {
    return kNames.Parse(name, out);
}

}  // namespace Templates::UI
