#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "canvas.hpp"
#include "png_writer.hpp"
#include "sprite_set.hpp"
#include "support/files.hpp"

namespace {

using testing_support::ReadFile;

// The alpha of the pixel at column x, row y counted from the bottom.
int AlphaAt(const sprites::Canvas& canvas, int x, int y) {
    std::vector<std::uint8_t> bytes = canvas.Bytes();
    int row = canvas.height() - 1 - y;
    return bytes[static_cast<std::size_t>((row * canvas.width() + x) * 4 + 3)];
}

TEST(Sprites, ShippedFilesAreWhatTheGeneratorDraws) {
    const std::filesystem::path folder = std::filesystem::path(GG_CONTENT_DIR) / "sprites";
    for (const sprites::SpriteArt& art : sprites::DrawAll()) {
        std::vector<char> png = sprites::EncodePng(art.canvas);
        ASSERT_FALSE(png.empty()) << art.name;
        EXPECT_TRUE(ReadFile(folder / (art.name + ".png")) == std::string(png.begin(), png.end()))
            << art.name << ".png differs from the generator's drawing: run `make sprites`";
        std::ostringstream rect;
        rect << "\"texture\": \"sprites/" << art.name << ".png\", \"rect\": [0, 0, "
             << art.canvas.width() << ", " << art.canvas.height() << "]";
        EXPECT_NE(ReadFile(folder / (art.name + ".json")).find(rect.str()), std::string::npos)
            << art.name << ".json";
    }
}

TEST(Sprites, ShapesAreSolidInsideClearOutsideAndSmoothAtTheEdge) {
    sprites::Canvas canvas(32, 16);
    canvas.Fill(sprites::Circle({8, 8}, 5.2f), sprites::Grey(1));
    canvas.Fill(sprites::RoundBox({24, 8}, 6, 6, 2), sprites::Rgba{1, 1, 1, 0.5f});
    EXPECT_EQ(AlphaAt(canvas, 8, 8), 255);
    EXPECT_EQ(AlphaAt(canvas, 0, 0), 0);
    int edge = AlphaAt(canvas, 13, 8);  // the circle's edge runs through this pixel
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);
    EXPECT_EQ(AlphaAt(canvas, 24, 8), 128) << "a half-clear paint stays half clear";
}

TEST(Sprites, PaintingOverKeepsTheTopColourWhereItIsOpaque) {
    sprites::Canvas canvas(4, 4);
    canvas.Fill(sprites::RoundBox({2, 2}, 4, 4, 0), sprites::Rgba{0, 0, 1, 1});
    canvas.Fill(sprites::RoundBox({2, 2}, 4, 4, 0), sprites::Rgba{1, 0, 0, 1});
    std::vector<std::uint8_t> bytes = canvas.Bytes();
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(bytes[2], 0);
}

}  // namespace
