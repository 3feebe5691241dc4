#pragma once

#include <cstdint>

namespace Templates::Constants {

// Name hashes of animation parameters, zero until CacheHashes has run after the first scene load.
class AnimatorHashes {
public:
    AnimatorHashes() = delete;

    struct Values {
        std::int32_t Idle = 0;
        std::int32_t FinishStarPopup = 0;
    };

    static std::int32_t Idle();
    static std::int32_t FinishStarPopup();
    static void CacheHashes();
};

}  // namespace Templates::Constants
