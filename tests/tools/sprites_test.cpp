/*
 * Tests the sprite generator from its shapes up to the files it ships. The shipped atlas and its
 * JSON files must equal a fresh drawing byte for byte, while the other tests use small canvases of
 * their own to check packing, edge smoothing and painting over. Those tests do not read the
 * content folder, so they still tell a fault in the drawing code from files that are merely out of
 * date.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "atlas.hpp"
#include "canvas.hpp"
#include "png_writer.hpp"
#include "sprite_set.hpp"
#include "support/files.hpp"

namespace {

using testing_support::ReadFile;

// The alpha of the pixel at column x, row y counted from the bottom.
int AlphaAt(const sprites::Canvas& canvas, int x, int y) {
    std::vector<std::uint8_t> bytes = canvas.Bytes();
    // Bytes holds its rows from the top, so y is flipped: on a canvas 16 high, y = 8 is row 7.
    int row = canvas.height() - 1 - y;
    return bytes[static_cast<std::size_t>((row * canvas.width() + x) * 4 + 3)];
}

TEST(Sprites, ShippedFilesAreWhatTheGeneratorDraws) {
    const std::filesystem::path folder = std::filesystem::path(GG_CONTENT_DIR) / "sprites";
    const sprites::Atlas atlas = sprites::PackAtlas(sprites::DrawAll());
    std::vector<char> png = sprites::EncodePng(atlas.canvas);
    ASSERT_FALSE(png.empty());
    // This compares encoded bytes, so a change in the PNG encoder alone also calls for new files.
    EXPECT_TRUE(ReadFile(folder / sprites::kAtlasFile) == std::string(png.begin(), png.end()))
        << "the atlas differs from the generator's drawing: run `make sprites`";
    for (const sprites::AtlasPlace& place : atlas.places) {
        EXPECT_EQ(ReadFile(folder / (place.name + ".json")), SpriteFileText(place) + "\n")
            << place.name << ".json";
    }
}

// Every picture lies inside the atlas on a cell of its own, with its edge repeated around it so
// that filtering at the edge reads the picture's own colour; the font's area is left clear.
TEST(Sprites, TheAtlasKeepsEachPictureApartWithItsEdgeRepeated) {
    sprites::Canvas square(20, 10);
    square.Fill(sprites::RoundBox({10, 5}, 10, 5, 0), sprites::Rgba{1, 0, 0, 1});
    sprites::Canvas dot(8, 8);
    dot.Fill(sprites::Circle({4, 4}, 2), sprites::Grey(1));
    const sprites::Atlas atlas = sprites::PackAtlas({{"square", square}, {"dot", dot}});
    // Two pictures go in and four places come out, as the packer adds the white patch and the
    // font's area.
    ASSERT_EQ(atlas.places.size(), 4u);
    for (std::size_t i = 0; i < atlas.places.size(); ++i) {
        const sprites::AtlasPlace& a = atlas.places[i];
        SCOPED_TRACE(a.name);
        EXPECT_GE(a.x, sprites::kGutter);
        EXPECT_GE(a.y, sprites::kGutter);
        EXPECT_LE(a.x + a.width + sprites::kGutter, atlas.canvas.width());
        EXPECT_LE(a.y + a.height + sprites::kGutter, atlas.canvas.height());
        // The cell, not the picture, is aligned: the picture starts one gutter inside it.
        EXPECT_EQ((a.x - sprites::kGutter) % sprites::kCellAlign, 0);
        for (std::size_t j = i + 1; j < atlas.places.size(); ++j) {
            const sprites::AtlasPlace& b = atlas.places[j];
            const int g = 2 * sprites::kGutter;
            // Being apart along one axis is enough. The gap is two gutters because each picture
            // has its own repeated edge there.
            EXPECT_TRUE(a.x + a.width + g <= b.x || b.x + b.width + g <= a.x ||
                        a.y + a.height + g <= b.y || b.y + b.height + g <= a.y)
                << a.name << " and " << b.name << " overlap";
        }
    }
    auto place = [&](std::string_view name) {
        // The result is dereferenced unchecked, so the name must be one that the atlas holds.
        return *std::find_if(atlas.places.begin(), atlas.places.end(),
                             [&](const sprites::AtlasPlace& p) { return p.name == name; });
    };
    const sprites::AtlasPlace red = place("square");
    // Three pixels left of the square and past its last row, so this reads the gutter diagonally
    // off a corner.
    const sprites::Rgba outside = atlas.canvas.at(red.x - 3, red.y + red.height + 2);
    EXPECT_EQ(outside.r, 1);
    EXPECT_EQ(outside.a, 1) << "the corner's colour is repeated into the gutter";
    const sprites::AtlasPlace white = place(sprites::kWhiteName);
    EXPECT_EQ(atlas.canvas.at(white.x + 8, white.y + 8).a, 1);
    const sprites::AtlasPlace font = place(sprites::kFontAreaName);
    EXPECT_EQ(font.width, sprites::kFontAreaWidth);
    EXPECT_EQ(atlas.canvas.at(font.x + 100, font.y + 100).a, 0);
}

TEST(Sprites, ShapesAreSolidInsideClearOutsideAndSmoothAtTheEdge) {
    sprites::Canvas canvas(32, 16);
    canvas.Fill(sprites::Circle({8, 8}, 5.2f), sprites::Grey(1));
    canvas.Fill(sprites::RoundBox({24, 8}, 6, 6, 2), sprites::Rgba{1, 1, 1, 0.5f});
    EXPECT_EQ(AlphaAt(canvas, 8, 8), 255);
    EXPECT_EQ(AlphaAt(canvas, 0, 0), 0);
    // The centre at 8 plus the radius of 5.2 puts the edge at 13.2, inside the pixel that spans 13
    // to 14.
    int edge = AlphaAt(canvas, 13, 8);  // the circle's edge runs through this pixel
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);
    // Half of 255 is 127.5, which is rounded up to 128.
    EXPECT_EQ(AlphaAt(canvas, 24, 8), 128) << "a half-clear paint stays half clear";
}

TEST(Sprites, PaintingOverKeepsTheTopColourWhereItIsOpaque) {
    sprites::Canvas canvas(4, 4);
    canvas.Fill(sprites::RoundBox({2, 2}, 4, 4, 0), sprites::Rgba{0, 0, 1, 1});
    canvas.Fill(sprites::RoundBox({2, 2}, 4, 4, 0), sprites::Rgba{1, 0, 0, 1});
    std::vector<std::uint8_t> bytes = canvas.Bytes();
    // Bytes 0 and 2 are the red and blue of the first pixel: the red painted second must replace
    // the blue entirely, with nothing mixed in.
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(bytes[2], 0);
}

}  // namespace
