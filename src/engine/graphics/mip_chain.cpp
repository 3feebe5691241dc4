/*
 * Builds smaller copies of an RGBA8 image by averaging blocks of texels. MipChain feeds each
 * result of HalveTexture back in as the next input until both sides are one, so a level comes from
 * the level above it. The base itself is not in the list: 8 by 2 gives 4 by 1, 2 by 1 and 1 by 1.
 */
#include "engine/graphics/mip_chain.hpp"

#include <algorithm>
#include <cstddef>

namespace engine {

TexturePixels HalveTexture(const std::uint8_t* rgba, int width, int height) {
    TexturePixels half;
    half.width = std::max(width / 2, 1);
    half.height = std::max(height / 2, 1);
    half.rgba.resize(static_cast<std::size_t>(half.width) * half.height * 4);
    const auto stride = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < half.height; ++y) {
        const std::uint8_t* top =
            rgba + static_cast<std::size_t>(std::min(2 * y, height - 1)) * stride;
        const std::uint8_t* bottom =
            rgba + static_cast<std::size_t>(std::min(2 * y + 1, height - 1)) * stride;
        std::uint8_t* out = half.rgba.data() + static_cast<std::size_t>(y) * half.width * 4;
        for (int x = 0; x < half.width; ++x) {
            // The clamp takes effect in a picture one texel wide, where both columns are column 0.
            const std::size_t left = static_cast<std::size_t>(std::min(2 * x, width - 1)) * 4;
            const std::size_t right = static_cast<std::size_t>(std::min(2 * x + 1, width - 1)) * 4;
            for (std::size_t c = 0; c < 4; ++c) {
                const int sum =
                    top[left + c] + top[right + c] + bottom[left + c] + bottom[right + c];
                // Adding 2 rounds to the nearest value: a sum of 7 gives 2, where plain division
                // would give 1.
                out[static_cast<std::size_t>(x) * 4 + c] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

std::vector<TexturePixels> MipChain(const TexturePixels& base) {
    std::vector<TexturePixels> levels;
    const TexturePixels* above = &base;
    while (above->width > 1 || above->height > 1) {
        levels.push_back(HalveTexture(above->rgba.data(), above->width, above->height));
        // Taken anew after each push_back, which may move the elements the old pointer led to.
        above = &levels.back();
    }
    return levels;
}

}  // namespace engine
