#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An image as the GPU takes it: RGBA8, rows from the bottom, since sprites count their
// rectangles from the bottom row.
struct TexturePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Decodes a PNG file; nothing, with the reason in problem, when it cannot.
std::optional<TexturePixels> ReadTextureFile(const std::filesystem::path& file,
                                             std::string& problem);

// Writes RGBA pixels, rows from the top, as a PNG file; answers false when it cannot.
bool WritePng(const std::filesystem::path& file, int width, int height,
              std::span<const std::uint8_t> rgba);

struct TextureSize {
    int width = 1;
    int height = 1;
};

// Answers the pixel size of a content texture, so that sprite rectangles become texture
// coordinates; a texture that cannot be read answers 1 by 1.
class TextureSizes {
public:
    virtual ~TextureSizes() = default;
    virtual TextureSize SizeOf(std::string_view contentPath) = 0;
};

}  // namespace engine
