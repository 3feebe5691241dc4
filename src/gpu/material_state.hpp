#pragma once

#include "engine/graphics/material.hpp"
#include "gpu/gl.hpp"

namespace gpu {

// How a material asks to be drawn, read once per draw without allocating.
struct MaterialState {
    bool transparent = false;
    GLenum sourceBlend = GL_ONE;
    GLenum destinationBlend = GL_ZERO;
    bool depthWrite = true;
    bool lit = true;
    int flags = 0;  // the surface shader's kAlphaTest, kPremultiply and kModulate bits
    float cutoff = 0.5f;
    bool castsShadow = true;
};

inline constexpr int kAlphaTestFlag = 1;
inline constexpr int kPremultiplyFlag = 2;
inline constexpr int kModulateFlag = 4;

// Queues above 2500 are the transparent ones, drawn after the opaque ones back to front; so is a
// material tagged "RenderType" "Transparent". Blend factors follow the usual GPU numbering.
MaterialState ReadMaterialState(const engine::Material& material);

// The GL factor of a blend factor number (0 zero, 1 one, 2 destination colour, ... 10 one minus
// source alpha); numbers outside the table read as one.
GLenum BlendFactor(int number);

}  // namespace gpu
