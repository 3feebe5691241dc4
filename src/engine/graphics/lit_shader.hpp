#pragma once

#include <string_view>

// The names the standard lit shader is driven by, shared by what sets them (content, the dancers'
// blend modes, the material's defaults) and what reads them (the draw list).
namespace engine::lit {

inline constexpr std::string_view kSurface = "_Surface";
inline constexpr std::string_view kBlend = "_Blend";
inline constexpr std::string_view kAlphaClip = "_AlphaClip";
inline constexpr std::string_view kCutoff = "_Cutoff";
inline constexpr std::string_view kQueueOffset = "_QueueOffset";
inline constexpr std::string_view kSourceBlend = "_SrcBlend";
inline constexpr std::string_view kDestinationBlend = "_DstBlend";
inline constexpr std::string_view kDepthWrite = "_ZWrite";

inline constexpr std::string_view kAlphaTestOn = "_ALPHATEST_ON";
inline constexpr std::string_view kAlphaPremultiplyOn = "_ALPHAPREMULTIPLY_ON";
inline constexpr std::string_view kAlphaModulateOn = "_ALPHAMODULATE_ON";
inline constexpr std::string_view kSurfaceTypeTransparent = "_SURFACE_TYPE_TRANSPARENT";

inline constexpr std::string_view kRenderType = "RenderType";
inline constexpr std::string_view kOpaque = "Opaque";
inline constexpr std::string_view kTransparent = "Transparent";
inline constexpr std::string_view kTransparentCutout = "TransparentCutout";

inline constexpr std::string_view kShadowCasterPass = "ShadowCaster";

// Render queues: queues above kLastOpaqueQueue draw after the opaque ones, back to front.
inline constexpr int kGeometryQueue = 2000;
inline constexpr int kAlphaTestQueue = 2450;
inline constexpr int kLastOpaqueQueue = 2500;
inline constexpr int kTransparentQueue = 3000;

// Blend factors as the shader's "_SrcBlend" and "_DstBlend" number them.
enum class BlendFactor {
    Zero = 0,
    One = 1,
    DestinationColor = 2,
    SourceColor = 3,
    OneMinusDestinationColor = 4,
    SourceAlpha = 5,
    OneMinusSourceColor = 6,
    DestinationAlpha = 7,
    OneMinusDestinationAlpha = 8,
    SourceAlphaSaturate = 9,
    OneMinusSourceAlpha = 10,
};

// A number of the table as its factor; numbers outside it read as one.
constexpr BlendFactor BlendFactorOf(int number) {
    return number >= 0 && number <= static_cast<int>(BlendFactor::OneMinusSourceAlpha)
               ? static_cast<BlendFactor>(number)
               : BlendFactor::One;
}

}  // namespace engine::lit
