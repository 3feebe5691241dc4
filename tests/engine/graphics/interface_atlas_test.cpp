/*
 * These tests write a content folder holding a clear picture with one white block and two JSON
 * rectangles, then turn it into an interface atlas by composing pixels or by placing the layout
 * over a known size. Both routes rewrite the glyph coordinates of the font they are given, so the
 * tests read glyphs before and after the call, or load one font for each route. The failure cases
 * pass no font and look for a telling word in the problem text.
 */
#include "engine/graphics/interface_atlas.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/font.hpp"
#include "support/temp_folder.hpp"

namespace {

// The font area spans x 24 to 1048 and the white block x 1060 to 1076, so the two stay apart and
// both fit in a width of 1100.
constexpr int kWidth = 1100;
constexpr int kHeight = 560;
// The white block's and the font area's rectangles, from the picture's bottom left.
constexpr int kWhiteX = 1060, kWhiteY = 500, kWhiteSize = 16;
constexpr int kFontX = 24, kFontY = 16;

// Opening the stream empties a file that is already there, which lets a test replace one
// description after WriteAtlas has written it.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

// A content folder with an atlas picture: clear, with one white block.
void WriteAtlas(const std::filesystem::path& folder) {
    // The streams below do not create folders, so this has to come first.
    std::filesystem::create_directories(folder / "sprites");
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4, 0);
    for (int y = kWhiteY; y < kWhiteY + kWhiteSize; ++y) {
        // For y = 500 the row is 560 - 1 - 500 = 59 and for y = 515 it is 44, so the block fills
        // rows 44 to 59 of the file.
        const int row = kHeight - 1 - y;  // the file starts at the top row
        for (int x = kWhiteX; x < kWhiteX + kWhiteSize; ++x) {
            std::fill_n(rgba.begin() + (static_cast<std::ptrdiff_t>(row) * kWidth + x) * 4, 4, 255);
        }
    }
    // A fatal assertion needs a function returning void, and it leaves only this helper, not the
    // test that called it.
    ASSERT_TRUE(engine::WritePng(folder / "sprites/ui.png", kWidth, kHeight, rgba));
    // The numbers in both descriptions repeat the constants at the top, so a change to one needs a
    // change to the other.
    WriteText(folder / "sprites/white.json",
              R"({"texture": "sprites/ui.png", "rect": [1060, 500, 16, 16]})");
    WriteText(folder / "sprites/label_font.json",
              R"({"texture": "sprites/ui.png", "rect": [24, 16, 1024, 512]})");
}

// The row is used without a flip, so v = 0 is the first stored row, unlike in the picture file.
// Coordinates are cut down to a whole pixel: u = 0.5 in a width of 1100 reads column 550. A
// coordinate of 1 would step past the row or the picture, so callers pass the middle of a
// rectangle.
std::uint8_t AlphaAt(const engine::TexturePixels& pixels, engine::Vec2 uv) {
    const int x = static_cast<int>(uv.x * static_cast<float>(pixels.width));
    const int y = static_cast<int>(uv.y * static_cast<float>(pixels.height));
    return pixels.rgba[(static_cast<std::size_t>(y) * pixels.width + x) * 4 + 3];
}

TEST(InterfaceAtlas, TheFontIsBakedIntoItsAreaAndItsGlyphsPointThere) {
    std::filesystem::path fontFile = engine::FindLabelFont({});
    std::optional<engine::Font> font =
        fontFile.empty() ? std::nullopt : engine::Font::Load(fontFile);
    if (!font) {
        GTEST_SKIP() << "no DejaVu Sans on this machine";
    }
    testing_support::TempFolder folder("atlas");
    WriteAtlas(folder.path());
    // Taken as a copy, since composing changes the coordinates held in the font and a reference
    // would show the new ones.
    const engine::Glyph before = font->Find(U'I');
    const engine::Vec2 middle{(before.u0 + before.u1) / 2, (before.v0 + before.v1) / 2};
    const std::uint8_t coverage = AlphaAt(font->atlas(), middle);
    // Without ink here the last comparison would also hold for an area left clear.
    ASSERT_GT(coverage, 0) << "the middle of an I is inked";

    std::string problem;
    std::optional<engine::InterfaceAtlas> atlas =
        engine::ComposeInterfaceAtlas(folder.path(), &*font, problem);
    ASSERT_TRUE(atlas) << problem;
    EXPECT_EQ(atlas->texturePath, "sprites/ui.png");
    EXPECT_TRUE(atlas->holdsFont);
    // The white coordinate is the block's middle, 8 being half its size: 1068 / 1100 across and
    // 508 / 560 up.
    EXPECT_FLOAT_EQ(atlas->whiteUv.x, (kWhiteX + 8) / static_cast<float>(kWidth));
    EXPECT_FLOAT_EQ(atlas->whiteUv.y, (kWhiteY + 8) / static_cast<float>(kHeight));
    EXPECT_EQ(AlphaAt(atlas->pixels, atlas->whiteUv), 255);
    const engine::Glyph& after = font->Find(U'I');
    const engine::Vec2 moved{(after.u0 + after.u1) / 2, (after.v0 + after.v1) / 2};
    EXPECT_GT(moved.x * kWidth, kFontX);
    EXPECT_LT(moved.x * kWidth, kFontX + 1024);
    EXPECT_GT(moved.y * kHeight, kFontY);
    EXPECT_LT(moved.y * kHeight, kFontY + 512);
    // Equal coverage at the new place shows that the glyph's pixels and its coordinates moved
    // together.
    EXPECT_EQ(AlphaAt(atlas->pixels, moved), coverage);
}

// A driver that decodes the picture its own way places the layout over the picture's size: the
// same atlas as the composed one, the font pointed into the same area, and no pixels made.
TEST(InterfaceAtlas, PlacingTheLayoutOverThePicturesSizeMatchesTheComposedAtlas) {
    std::filesystem::path fontFile = engine::FindLabelFont({});
    // Each route gets its own font, because both repoint the glyphs of the one passed in and the
    // results are compared afterwards.
    std::optional<engine::Font> placedFont =
        fontFile.empty() ? std::nullopt : engine::Font::Load(fontFile);
    std::optional<engine::Font> composedFont = engine::Font::Load(fontFile);
    if (!placedFont || !composedFont) {
        GTEST_SKIP() << "no DejaVu Sans on this machine";
    }
    testing_support::TempFolder folder("atlas");
    WriteAtlas(folder.path());
    std::string problem;
    std::optional<engine::InterfaceLayout> layout =
        engine::ReadInterfaceLayout(folder.path(), problem);
    ASSERT_TRUE(layout) << problem;
    EXPECT_EQ(layout->fontArea, (engine::Rect{kFontX, kFontY, 1024, 512}));
    std::optional<engine::InterfaceAtlas> placed =
        engine::PlaceInterfaceAtlas(*layout, kWidth, kHeight, &*placedFont, problem);
    std::optional<engine::InterfaceAtlas> composed =
        engine::ComposeInterfaceAtlas(folder.path(), &*composedFont, problem);
    ASSERT_TRUE(placed && composed) << problem;
    EXPECT_EQ(placed->texturePath, composed->texturePath);
    EXPECT_EQ(placed->whiteUv.x, composed->whiteUv.x);
    EXPECT_EQ(placed->whiteUv.y, composed->whiteUv.y);
    EXPECT_TRUE(placed->holdsFont);
    EXPECT_TRUE(placed->pixels.rgba.empty());
    const engine::Glyph& a = placedFont->Find(U'g');
    const engine::Glyph& b = composedFont->Find(U'g');
    // The comparison is exact, so both routes have to reach the coordinates without even a
    // rounding difference.
    EXPECT_EQ(std::vector<float>({a.u0, a.v0, a.u1, a.v1}),
              std::vector<float>({b.u0, b.v0, b.u1, b.v1}));

    problem.clear();
    // At a width of 1040 both rectangles stick out, the font area ending at 1048 and the white
    // block at 1076.
    EXPECT_FALSE(engine::PlaceInterfaceAtlas(*layout, 1040, kHeight, nullptr, problem));
    EXPECT_NE(problem.find("outside the picture"), std::string::npos) << problem;
}

// The folder is broken step by step, from empty to a bad font area to a white block without a
// rectangle; the problem text is cleared between steps so that each check sees only its own
// message.
TEST(InterfaceAtlas, ContentWithoutAnAtlasOrWithABrokenOneHasNone) {
    testing_support::TempFolder folder("atlas");
    std::string problem;
    EXPECT_FALSE(engine::ComposeInterfaceAtlas(folder.path(), nullptr, problem));
    EXPECT_NE(problem.find("white.json"), std::string::npos) << problem;

    WriteAtlas(folder.path());
    // This area would end at 900 + 1024 = 1924 in a picture 1100 wide. It is refused even though
    // no font is passed.
    WriteText(folder.path() / "sprites/label_font.json",
              R"({"texture": "sprites/ui.png", "rect": [900, 16, 1024, 512]})");
    problem.clear();
    EXPECT_FALSE(engine::ComposeInterfaceAtlas(folder.path(), nullptr, problem));
    EXPECT_NE(problem.find("outside the picture"), std::string::npos) << problem;

    WriteText(folder.path() / "sprites/white.json", R"({"texture": "sprites/ui.png"})");
    problem.clear();
    EXPECT_FALSE(engine::ComposeInterfaceAtlas(folder.path(), nullptr, problem));
    EXPECT_NE(problem.find("rectangle"), std::string::npos) << problem;
}

}  // namespace
