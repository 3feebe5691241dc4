#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/game/input_script.hpp"

// One input is an input script; every event read from it has a finite, non-negative time and
// finite coordinates, and anything else is an InputScriptError.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        app::InputScript script = app::ParseInputScript(text, "fuzz.txt", {720, 1280});
        for (const auto& event : script.events) {
            const bool finite =
                std::isfinite(event.time) && event.time >= 0 && std::isfinite(event.position.x) &&
                std::isfinite(event.position.y) &&
                (!event.worldPoint ||
                 (std::isfinite(event.worldPoint->x) && std::isfinite(event.worldPoint->z)));
            if (!finite) {
                std::abort();
            }
        }
    } catch (const app::InputScriptError&) {
    }
    return 0;
}
