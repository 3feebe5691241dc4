#include "gpu/mipmaps.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace gpu {

namespace {

// One level down: each texel the mean of the (up to) two by two texels above it; an odd last
// column or row folds into its neighbour's.
std::vector<unsigned char> HalveRgba(const unsigned char* rgba, int width, int height,
                                     int& halfWidth, int& halfHeight) {
    halfWidth = std::max(width / 2, 1);
    halfHeight = std::max(height / 2, 1);
    std::vector<unsigned char> half(static_cast<std::size_t>(halfWidth) * halfHeight * 4);
    auto at = [&](int x, int y, int channel) {
        x = std::min(x, width - 1);
        y = std::min(y, height - 1);
        return static_cast<int>(rgba[(static_cast<std::size_t>(y) * width + x) * 4 + channel]);
    };
    for (int y = 0; y < halfHeight; ++y) {
        for (int x = 0; x < halfWidth; ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                          at(2 * x + 1, 2 * y + 1, c);
                half[(static_cast<std::size_t>(y) * halfWidth + x) * 4 + c] =
                    static_cast<unsigned char>((sum + 2) / 4);
            }
        }
    }
    return half;
}

}  // namespace

void UploadMipmappedRgba(const unsigned char* rgba, int width, int height) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    std::vector<unsigned char> level;
    const unsigned char* above = rgba;
    for (int index = 1; width > 1 || height > 1; ++index) {
        int halfWidth = 0;
        int halfHeight = 0;
        level = HalveRgba(above, width, height, halfWidth, halfHeight);
        width = halfWidth;
        height = halfHeight;
        glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.data());
        above = level.data();
    }
}

}  // namespace gpu
