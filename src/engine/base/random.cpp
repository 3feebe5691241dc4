/*
 * Produces a repeatable stream of numbers: Seed fills state_, Next advances it, and the other
 * draws are built on Next. An extra draw anywhere shifts all later results.
 */
#include "engine/base/random.hpp"

namespace engine {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    // SplitMix advances its argument and maps different inputs to different outputs, so the words
    // cannot all be zero, a state that Next would never leave.
    for (auto& word : state_) {
        word = SplitMix(seed);
    }
}

// xoshiro256**: small, fast and the same on every toolchain.
std::uint64_t Random::Next() {
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened first, because the distance between two ints can overflow an int.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value of the span equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw;
    do {
        draw = Next();
    } while (draw >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216, below 1.
    return static_cast<float>(static_cast<double>(Next() >> 40) / static_cast<double>(1ull << 24));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
