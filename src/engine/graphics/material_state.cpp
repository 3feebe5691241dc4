/*
 * Condenses a material into the plain state used for a draw. Transparency is settled first,
 * because it picks the fallbacks for blending and depth write. Values the material holds itself
 * win over those fallbacks.
 */
#include "engine/graphics/material_state.hpp"

#include <variant>

namespace engine {

namespace {

// A number property as an integer or float, or the fallback when it is missing or a colour.
float NumberOr(const Material& material, std::string_view name, float fallback) {
    // The list is walked directly because the material's getters throw for a missing property or a
    // colour, where a fallback is wanted here.
    for (const MaterialProperty& property : material.properties()) {
        if (property.name != name) {
            continue;
        }
        if (const int* i = std::get_if<int>(&property.value)) {
            return static_cast<float>(*i);
        }
        if (const float* f = std::get_if<float>(&property.value)) {
            return *f;
        }
        return fallback;
    }
    return fallback;
}

lit::BlendFactor FactorOr(const Material& material, std::string_view name,
                          lit::BlendFactor fallback) {
    return lit::BlendFactorOf(
        static_cast<int>(NumberOr(material, name, static_cast<float>(fallback))));
}

}  // namespace

MaterialState ReadMaterialState(const Material& material) {
    MaterialState state;
    std::string_view renderType = material.TagView(lit::kRenderType);
    // Either sign is enough. A lit material moved only to a later queue counts as transparent, yet
    // its declared one/zero factors and depth write still apply, so blends() stays false.
    state.transparent =
        material.renderQueue() > lit::kLastOpaqueQueue || renderType == lit::kTransparent;
    state.sourceBlend =
        FactorOr(material, lit::kSourceBlend,
                 state.transparent ? lit::BlendFactor::SourceAlpha : lit::BlendFactor::One);
    state.destinationBlend = FactorOr(
        material, lit::kDestinationBlend,
        state.transparent ? lit::BlendFactor::OneMinusSourceAlpha : lit::BlendFactor::Zero);
    state.depthWrite = NumberOr(material, lit::kDepthWrite, state.transparent ? 0.0f : 1.0f) != 0;
    state.lit = material.shader() == Shaders::StandardLit;
    if (material.IsKeywordEnabled(lit::kAlphaTestOn) || renderType == lit::kTransparentCutout) {
        state.flags |= MaterialState::kAlphaTest;
        // The cutoff is read only for alpha-tested materials; others keep 0.5, so their states
        // compare equal whatever cutoff they hold.
        state.cutoff = NumberOr(material, lit::kCutoff, 0.5f);
    }
    if (material.IsKeywordEnabled(lit::kAlphaPremultiplyOn)) {
        state.flags |= MaterialState::kPremultiply;
    }
    if (material.IsKeywordEnabled(lit::kAlphaModulateOn)) {
        state.flags |= MaterialState::kModulate;
    }
    // A material with any other shader casts no shadow, even though its pass reads as enabled by
    // default.
    state.castsShadow = state.lit && material.GetShaderPassEnabled(lit::kShadowCasterPass);
    return state;
}

}  // namespace engine
