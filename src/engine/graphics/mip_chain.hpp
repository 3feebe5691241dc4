#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/texture_file.hpp"

namespace engine {

// One mip level down: each texel the mean of the (up to) two by two texels above it; an odd last
// column or row folds into its neighbour's.
TexturePixels HalveTexture(const std::uint8_t* rgba, int width, int height);

// The levels below a texture's own, from half its size down to one texel. GL-free, so that a
// driver can make them off the thread that owns the GL context.
std::vector<TexturePixels> MipChain(const TexturePixels& base);

}  // namespace engine
