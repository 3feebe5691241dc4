#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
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

}  // namespace engine
