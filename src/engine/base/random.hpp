#pragma once

#include <cstdint>

namespace engine {

// The world's one seedable random source; the same seed gives the same sequence on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x9e3779b97f4a7c15ull) { Seed(seed); }
    void Seed(std::uint64_t seed);

    // A uniform integer with minInclusive <= r < maxExclusive; minInclusive when the range is
    // empty.
    int Range(int minInclusive, int maxExclusive);
    // A uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // A uniform float in [0, 1].
    float Value();

private:
    std::uint64_t Next();
    std::uint64_t state_[4]{};
};

}  // namespace engine
