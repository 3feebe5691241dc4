#pragma once

#include "engine/graphics/lit_shader.hpp"
#include "engine/graphics/material.hpp"

namespace engine {

// How a material asks to be drawn, read once per draw without allocating.
struct MaterialState {
    // The surface shader's switches, as bits of flags.
    static constexpr int kAlphaTest = 1;
    static constexpr int kPremultiply = 2;
    static constexpr int kModulate = 4;

    bool transparent = false;
    lit::BlendFactor sourceBlend = lit::BlendFactor::One;
    lit::BlendFactor destinationBlend = lit::BlendFactor::Zero;
    bool depthWrite = true;
    bool lit = true;
    int flags = 0;
    float cutoff = 0.5f;
    bool castsShadow = true;

    // Blending is off for the one/zero pair, whatever else is set.
    bool blends() const {
        return sourceBlend != lit::BlendFactor::One || destinationBlend != lit::BlendFactor::Zero;
    }
    friend bool operator==(const MaterialState&, const MaterialState&) = default;
};

// Queues above the last opaque one are the transparent ones, drawn after the opaque ones back to
// front; so is a material tagged "RenderType" "Transparent".
MaterialState ReadMaterialState(const Material& material);

}  // namespace engine
