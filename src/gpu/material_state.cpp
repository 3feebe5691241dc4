/*
 * Translates a material's tags, queue, keywords and number properties into the GL state for
 * drawing it. Transparency is settled first, because it picks the defaults for blending and depth
 * writing; explicit properties then override those defaults. Nothing is cached, so a changed
 * material takes effect at the next read.
 */
#include "gpu/material_state.hpp"

#include <array>
#include <variant>

namespace gpu {

namespace {

constexpr int kTransparentQueue = 2500;

// A number property as an integer or float, or the fallback when it is missing or a colour.
float NumberOr(const engine::Material& material, std::string_view name, float fallback) {
    for (const engine::MaterialProperty& property : material.properties()) {
        if (property.name != name) {
            continue;
        }
        if (const int* i = std::get_if<int>(&property.value)) {
            return static_cast<float>(*i);
        }
        if (const float* f = std::get_if<float>(&property.value)) {
            return *f;
        }
        // The first property with the name decides: a colour there gives the fallback at once,
        // without looking further.
        return fallback;
    }
    return fallback;
}

}  // namespace

GLenum BlendFactor(int number) {
    // The position in the table is the blend number, so the order must not change: 5 gives
    // GL_SRC_ALPHA, while -1 and 11 fall outside and give GL_ONE.
    constexpr std::array<GLenum, 11> kFactors = {GL_ZERO,
                                                 GL_ONE,
                                                 GL_DST_COLOR,
                                                 GL_SRC_COLOR,
                                                 GL_ONE_MINUS_DST_COLOR,
                                                 GL_SRC_ALPHA,
                                                 GL_ONE_MINUS_SRC_COLOR,
                                                 GL_DST_ALPHA,
                                                 GL_ONE_MINUS_DST_ALPHA,
                                                 GL_SRC_ALPHA_SATURATE,
                                                 GL_ONE_MINUS_SRC_ALPHA};
    return number >= 0 && number < static_cast<int>(kFactors.size())
               ? kFactors[static_cast<std::size_t>(number)]
               : GL_ONE;
}

MaterialState ReadMaterialState(const engine::Material& material) {
    MaterialState state;
    std::string_view renderType = material.TagView("RenderType");
    // The comparison is strict: queue 2500 is still opaque and 2501 is transparent.
    state.transparent = material.renderQueue() > kTransparentQueue || renderType == "Transparent";
    // These are blend numbers, not GL constants. Transparent defaults 5 and 10 mix by source
    // alpha; opaque defaults 1 and 0 overwrite the destination.
    const float defaultSource = state.transparent ? 5.0f : 1.0f;
    const float defaultDestination = state.transparent ? 10.0f : 0.0f;
    // The cast drops any fraction, so a property of 5.9 selects factor 5.
    state.sourceBlend =
        BlendFactor(static_cast<int>(NumberOr(material, "_SrcBlend", defaultSource)));
    state.destinationBlend =
        BlendFactor(static_cast<int>(NumberOr(material, "_DstBlend", defaultDestination)));
    state.depthWrite = NumberOr(material, "_ZWrite", state.transparent ? 0.0f : 1.0f) != 0;
    state.lit = material.shader() == engine::Shaders::StandardLit;
    // Either the keyword or the tag turns on the alpha test. Otherwise _Cutoff is not read and the
    // cutoff keeps its initial 0.5.
    if (material.IsKeywordEnabled("_ALPHATEST_ON") || renderType == "TransparentCutout") {
        state.flags |= kAlphaTestFlag;
        state.cutoff = NumberOr(material, "_Cutoff", 0.5f);
    }
    if (material.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON")) {
        state.flags |= kPremultiplyFlag;
    }
    if (material.IsKeywordEnabled("_ALPHAMODULATE_ON")) {
        state.flags |= kModulateFlag;
    }
    // Materials with any other shader cast no shadow, whatever their ShadowCaster pass says.
    state.castsShadow = state.lit && material.GetShaderPassEnabled("ShadowCaster");
    return state;
}

}  // namespace gpu
