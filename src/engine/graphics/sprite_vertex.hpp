#pragma once

#include <cmath>
#include <cstdint>

#include "engine/base/math.hpp"

namespace engine {

// A corner of a textured, coloured triangle, laid out as the GPU reads it.
struct SpriteVertex {
    float x, y, z;
    float u, v;
    std::uint8_t r, g, b, a;

    static std::uint8_t Byte(float value) {
        return static_cast<std::uint8_t>(std::lround(Clamp01(value) * 255.0f));
    }
    static SpriteVertex Make(Vec3 position, Vec2 uv, Color color) {
        return {position.x,    position.y,    position.z,    uv.x,         uv.y,
                Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    }
};

}  // namespace engine
