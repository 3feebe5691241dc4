#pragma once

#include <span>

#include "engine/graphics/texture_file.hpp"
#include "gpu/gl.hpp"

namespace gpu {

// Uploads an RGBA8 image, bottom row first, to the bound 2D texture with its whole mipmap chain,
// each level averaged from the one above on the CPU: a software driver would otherwise compile
// a blit program for every texture's mipmaps at start.
void UploadMipmappedRgba(const unsigned char* rgba, int width, int height);

// The same with the chain made beforehand (engine::MipChain), perhaps on another thread.
void UploadMipLevels(const engine::TexturePixels& base,
                     std::span<const engine::TexturePixels> levels);

}  // namespace gpu
