#pragma once

#include <cstdint>
#include <string_view>

namespace Templates::Constants {

struct Tags {
    static constexpr std::string_view Player = "Player";
    static constexpr std::string_view FinishTrigger = "Finish";
};

struct Layers {
    // The ground and the board's platforms lie on this layer; the drag ray casts test it.
    static constexpr int Ground = 3;
    static constexpr std::int32_t GroundMask = 1 << Ground;
};

}  // namespace Templates::Constants
