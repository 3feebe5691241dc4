/*
 * Noise pictures are encoded in memory with stb's writer and read back by the project's own PNG
 * reader, which takes plain RGB and RGBA files and returns nothing for the rest. The expected
 * pixels are built separately from the same source bytes, as four channels with the bottom row
 * first. The last test also writes files to disk, to show that the general texture reader still
 * opens what the plain one declines and gives a reason when it cannot.
 */
#include <gtest/gtest.h>

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/graphics/png_reader.hpp"
#include "engine/graphics/texture_file.hpp"

namespace {

// The signature is the one stb calls for output. Adding at the end keeps the file whole even if it
// arrives in several pieces.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data),
                static_cast<std::uint8_t*>(data) + size);
}

// A PNG of noise with stb's writer, every row with the one filter asked for (-1: stb chooses).
std::vector<std::uint8_t> NoisePng(int width, int height, int channels, int filter,
                                   std::vector<std::uint8_t>& pixels) {
    // The seed comes from the arguments, so a failing case produces the same picture on every run.
    std::mt19937 random(static_cast<unsigned>(width * 131 + height * 7 + channels + filter));
    pixels.resize(static_cast<std::size_t>(width) * height * channels);
    for (std::uint8_t& byte : pixels) {
        // The buffer starts as zeros, so about three bytes in four become 16 and the rest are
        // random. The compressed data then has both long repeats and irregular values to decode.
        byte = static_cast<std::uint8_t>(random() % 4 == 0 ? random() : byte ^ 0x10);
    }
    std::vector<std::uint8_t> file;
    // This is a global of stb's writer. It is put back to -1 below, or every later picture in the
    // process would be written with the forced filter.
    stbi_write_force_png_filter = filter;
    stbi_write_png_to_func(&Append, &file, width, height, channels, pixels.data(),
                           width * channels);
    stbi_write_force_png_filter = -1;
    return file;
}

// The pixels as the texture holds them: RGBA, rows from the bottom.
std::vector<std::uint8_t> BottomUpRgba(const std::vector<std::uint8_t>& pixels, int width,
                                       int height, int channels) {
    std::vector<std::uint8_t> rgba;
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            // Three bytes are read for each pixel, so this works for 3 or 4 channels only; a grey
            // picture has to be widened first. Pixels without alpha become opaque.
            const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * channels];
            rgba.insert(rgba.end(), {p[0], p[1], p[2], channels == 4 ? p[3] : std::uint8_t{255}});
        }
    }
    return rgba;
}

TEST(PlainPng, EveryRowFilterDecodesToTheWrittenPixels) {
    struct Case {
        int width, height, channels, filter;
    };
    // PNG numbers its row filters from 0 to 4, and each is forced at least once. The single pixel
    // has no left or upper neighbour for a filter to use, and the three-channel cases change the
    // distance to the left one.
    const Case cases[] = {{1, 1, 4, 0},  {17, 5, 4, 1},   {17, 5, 4, 2},
                          {17, 5, 4, 3}, {17, 5, 4, 4},   {9, 7, 3, 4},
                          {9, 7, 3, 3},  {64, 33, 4, -1}, {5, 40, 3, -1}};
    for (const Case& c : cases) {
        std::vector<std::uint8_t> pixels;
        const std::vector<std::uint8_t> file =
            NoisePng(c.width, c.height, c.channels, c.filter, pixels);
        std::optional<engine::TexturePixels> read = engine::ReadPlainPng(file);
        ASSERT_TRUE(read.has_value()) << c.width << "x" << c.height << " filter " << c.filter;
        EXPECT_EQ(read->width, c.width);
        EXPECT_EQ(read->height, c.height);
        EXPECT_EQ(read->rgba, BottomUpRgba(pixels, c.width, c.height, c.channels))
            << c.width << "x" << c.height << "x" << c.channels << " filter " << c.filter;
    }
}

// Grey pictures, cut files and stray bytes are left to stb, which reads or explains them.
TEST(PlainPng, OtherKindsAndDamagedFilesAreLeftToStb) {
    std::vector<std::uint8_t> greyPixels;
    std::vector<std::uint8_t> grey = NoisePng(6, 4, 1, -1, greyPixels);
    EXPECT_FALSE(engine::ReadPlainPng(grey).has_value());
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> cut = NoisePng(16, 16, 4, 2, pixels);
    // The closing chunk takes 12 bytes and the checksum before it 4, so removing 30 also cuts 14
    // bytes from the compressed data.
    cut.resize(cut.size() - 30);
    EXPECT_FALSE(engine::ReadPlainPng(cut).has_value());
    // A hundred equal bytes lack the signature every PNG starts with.
    const std::vector<std::uint8_t> noise(100, 7);
    EXPECT_FALSE(engine::ReadPlainPng(noise).has_value());

    // The random number keeps test runs at the same time out of each other's folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("gg_png_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    // Binary mode matters on Windows, where text mode would change the newline bytes inside the
    // picture.
    std::ofstream(folder / "grey.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(grey.data()),
               static_cast<std::streamsize>(grey.size()));
    std::ofstream(folder / "cut.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(cut.data()), static_cast<std::streamsize>(cut.size()));
    std::string problem;
    std::optional<engine::TexturePixels> read =
        engine::ReadTextureFile(folder / "grey.png", problem);
    ASSERT_TRUE(read.has_value()) << problem;
    std::vector<std::uint8_t> rgb;
    // Repeating the grey value for red, green and blue gives the picture the reader is expected to
    // return.
    for (std::uint8_t g : greyPixels) {
        rgb.insert(rgb.end(), {g, g, g});
    }
    EXPECT_EQ(read->rgba, BottomUpRgba(rgb, 6, 4, 3));
    EXPECT_FALSE(engine::ReadTextureFile(folder / "cut.png", problem).has_value());
    EXPECT_FALSE(problem.empty());
    EXPECT_FALSE(engine::ReadTextureFile(folder / "missing.png", problem).has_value());
    // This is stb's own wording, passed on unchanged, so the check depends on that library's text.
    EXPECT_EQ(problem, "can't fopen");
    std::filesystem::remove_all(folder);
}

}  // namespace
