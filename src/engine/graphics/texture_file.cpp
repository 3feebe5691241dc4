#include "engine/graphics/texture_file.hpp"

#include <stb_image.h>

#include <algorithm>
#include <memory>

namespace engine {

std::optional<TexturePixels> ReadTextureFile(const std::filesystem::path& file,
                                             std::string& problem) {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load(file.string().c_str(), &width, &height, &channels, 4), stbi_image_free);
    if (pixels == nullptr) {
        problem = stbi_failure_reason();
        return std::nullopt;
    }
    TexturePixels texture{width, height, {}};
    const auto row = static_cast<std::size_t>(width) * 4;
    texture.rgba.resize(row * static_cast<std::size_t>(height));
    // The file starts at the top row.
    for (int y = 0; y < height; ++y) {
        const unsigned char* source = pixels.get() + static_cast<std::size_t>(y) * row;
        std::copy_n(source, row,
                    texture.rgba.begin() + static_cast<std::ptrdiff_t>(row) * (height - 1 - y));
    }
    return texture;
}

}  // namespace engine
