/*
 * Fills level 0 of the bound 2D texture and then its smaller levels. One function halves the image
 * as it goes, the other takes finished levels; both expect the caller to have bound the texture.
 */
#include "gpu/mipmaps.hpp"

#include "engine/graphics/mip_chain.hpp"

namespace gpu {

void UploadMipmappedRgba(const unsigned char* rgba, int width, int height) {
    // Rows are tightly packed. This setting is context state and stays in force after the return.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    engine::TexturePixels level;
    for (int index = 1; width > 1 || height > 1; ++index) {
        // The previous level is both source and target here; the call finishes reading it before
        // the assignment replaces it.
        level = engine::HalveTexture(index == 1 ? rgba : level.rgba.data(), width, height);
        width = level.width;
        height = level.height;
        glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.rgba.data());
    }
}

void UploadMipLevels(const engine::TexturePixels& base,
                     std::span<const engine::TexturePixels> levels) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, base.width, base.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 base.rgba.data());
    // The span starts at the first reduced image, so levels[0] becomes mip level 1.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const engine::TexturePixels& level = levels[i];
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA8, level.width, level.height,
                     0, GL_RGBA, GL_UNSIGNED_BYTE, level.rgba.data());
    }
}

}  // namespace gpu
