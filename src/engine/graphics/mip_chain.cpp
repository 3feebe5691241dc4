#include "engine/graphics/mip_chain.hpp"

#include <algorithm>
#include <cstddef>

namespace engine {

TexturePixels HalveTexture(const std::uint8_t* rgba, int width, int height) {
    TexturePixels half;
    half.width = std::max(width / 2, 1);
    half.height = std::max(height / 2, 1);
    half.rgba.resize(static_cast<std::size_t>(half.width) * half.height * 4);
    auto at = [&](int x, int y, int channel) {
        x = std::min(x, width - 1);
        y = std::min(y, height - 1);
        return static_cast<int>(rgba[(static_cast<std::size_t>(y) * width + x) * 4 + channel]);
    };
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                          at(2 * x + 1, 2 * y + 1, c);
                half.rgba[(static_cast<std::size_t>(y) * half.width + x) * 4 + c] =
                    static_cast<std::uint8_t>((sum + 2) / 4);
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
        above = &levels.back();
    }
    return levels;
}

}  // namespace engine
