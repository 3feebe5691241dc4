/*
 * Loads picture files as bottom-up RGBA8 and saves RGBA8 as PNG. ReadTextureFile takes the whole
 * file into memory, tries ReadPlainPng on it and hands the same bytes to stb when that answers
 * nothing. WritePng expects rows from the top, so pixels from ReadTextureFile must be flipped
 * before they go back out.
 */
#include "engine/graphics/texture_file.hpp"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/graphics/png_reader.hpp"

namespace engine {

std::optional<TexturePixels> ReadTextureFile(const std::filesystem::path& file,
                                             std::string& problem) {
    std::vector<std::uint8_t> bytes;
    if (std::FILE* in = std::fopen(file.string().c_str(), "rb")) {
        std::error_code ignored;
        bytes.resize(static_cast<std::size_t>(std::filesystem::file_size(file, ignored)));
        // Trimmed to what was really read, so that a short read leaves no padding for the
        // decoders.
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
        std::fclose(in);
    } else {
        problem = "can't fopen";
        return std::nullopt;
    }
    if (std::optional<TexturePixels> plain = ReadPlainPng(bytes)) {
        return plain;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // The 4 asks stb for RGBA whatever the file holds; channels receives the file's own count and
    // is not used. The deleter frees stb's buffer on every way out.
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                              &channels, 4),
        stbi_image_free);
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

// The PNG is made in memory and written with every write and the close checked, so that a full
// disk or a device that takes nothing is reported rather than taken for a saved frame.
bool WritePng(const std::filesystem::path& file, int width, int height,
              std::span<const std::uint8_t> rgba) {
    std::vector<unsigned char> png;
    // stb may deliver the PNG in several pieces, so each is added at the end. The lambda captures
    // nothing because stb takes a plain function pointer; the vector travels through context.
    const auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<unsigned char*>(data);
        static_cast<std::vector<unsigned char>*>(context)->insert(
            static_cast<std::vector<unsigned char>*>(context)->end(), bytes, bytes + size);
    };
    if (stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4) == 0) {
        return false;
    }
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    const bool written =
        std::fwrite(png.data(), 1, png.size(), out) == png.size() && std::fflush(out) == 0;
    // The close stands first so that it happens even after a failed write; the other way round, &&
    // would skip it and leave the file open.
    return std::fclose(out) == 0 && written;
}

}  // namespace engine
