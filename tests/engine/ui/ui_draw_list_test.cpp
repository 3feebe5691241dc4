/*
 * Tests the vertices and runs that UiDrawList makes out of canvases, images and labels. The UiList
 * tests place widgets through the fixture, run one frame, call Build and then read vertices(), six
 * to a quad, and runs(), the stretches of vertices drawn with one texture. FakeSizes answers for
 * texture sizes, so the sprite paths need no image files behind them. Tests that draw text make
 * their own list around a loaded font and are skipped where none is found. The panel test needs no
 * world, since BuildPanel takes its lines directly.
 */
#include "engine/ui/ui_draw_list.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/font.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_fixture.hpp"

namespace {

using engine::Color;
using engine::UiDrawList;
using engine::UiTexture;

// Texture sizes as a renderer would answer them, counting the questions.
class FakeSizes : public engine::TextureSizes {
public:
    // Gives the same 64 by 32 for any path, so expected texture coordinates can be worked out by
    // hand. The map entry starts at zero on the first question and is then raised to 1.
    engine::TextureSize SizeOf(std::string_view contentPath) override {
        ++asked[std::string(contentPath)];
        return {64, 32};
    }
    // Questions per path. Looking up a path that was not asked about with [] adds it with a count
    // of 0.
    std::map<std::string, int> asked;
};

// Gives nullopt when the search finds no font file, which lets the callers skip their test instead
// of failing on a machine without the font.
std::optional<engine::Font> LabelFont() {
    std::filesystem::path file = engine::FindLabelFont({});
    return file.empty() ? std::nullopt : engine::Font::Load(file);
}

class UiList : public testing_support::UiWorld {
protected:
    // Makes a 50 by 50 image centred at (100, 100) from its parent's lower-left corner. Colour is
    // the part that varies, because most checks recognise an image by its vertex colour and not by
    // its place.
    engine::Image& Picture(const std::string& name, engine::Transform* parent, Color color) {
        auto& image = Widget(name, parent, 100, 100, 50, 50).AddComponent<engine::Image>();
        image.color = color;
        return image;
    }

    // Rebuilds the shared list and returns a reference to it, not a copy, so a second call changes
    // what an earlier result shows.
    UiDrawList& Built() {
        list.Build(world, sizes);
        return list;
    }

    // The red byte of each image's first corner, six corners an image, in drawing order.
    static std::vector<int> RedsOf(const UiDrawList& list) {
        std::vector<int> reds;
        for (std::size_t i = 0; i < list.vertices().size(); i += 6) {
            reds.push_back(list.vertices()[i].r);
        }
        return reds;
    }

    FakeSizes sizes;
    // Has no font, which is enough for tests that draw images alone; the label tests construct a
    // list of their own.
    UiDrawList list{nullptr};
};

// Late is made first but has the higher sorting order, so creation order alone would fail here.
// Each image carries its own red as a mark: 0.2, 0.3, 0.4 and 0.1 times 255 round to 51, 77, 102
// and 26, which reads Parent, Child, Sibling, OnLate.
TEST_F(UiList, CanvasesDrawBySortingOrderAndTreesDepthFirstInSiblingOrder) {
    auto& late = MakeCanvas("Late", 2);
    auto& early = MakeCanvas("Early", 1);
    Picture("OnLate", &late.transform(), {0.1f, 0, 0, 1});
    auto& parent = Picture("Parent", &early.transform(), {0.2f, 0, 0, 1});
    Picture("Child", &parent.transform(), {0.3f, 0, 0, 1});
    Picture("Sibling", &early.transform(), {0.4f, 0, 0, 1});
    Frames(1);

    const UiDrawList& drawn = Built();
    EXPECT_EQ(RedsOf(drawn), (std::vector<int>{51, 77, 102, 26}));
    // Four untextured images from two canvases still join into one run of 4 * 6 = 24 vertices.
    ASSERT_EQ(drawn.runs().size(), 1u);
    EXPECT_EQ(drawn.runs()[0].texture.kind, UiTexture::Kind::White);
    EXPECT_EQ(drawn.runs()[0].count, 24u);
}

TEST_F(UiList, GroupsFadeTheirBranchAndHiddenPartsAreLeftOut) {
    auto& canvas = MakeCanvas("Canvas");
    auto& faded = Picture("Faded", &canvas.transform(), Color::White());
    faded.gameObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    Picture("FadedChild", &faded.transform(), {1, 1, 1, 0.5f});
    // A group at zero takes its whole branch with it: UnderZero is opaque itself and still adds no
    // vertices.
    auto& gone = Picture("GroupAtZero", &canvas.transform(), Color::White());
    gone.gameObject().AddComponent<engine::CanvasGroup>().alpha = 0;
    Picture("UnderZero", &gone.transform(), Color::White());
    Picture("Inactive", &canvas.transform(), Color::White()).gameObject().SetActive(false);
    Picture("Disabled", &canvas.transform(), Color::White()).SetEnabled(false);
    Picture("Clear", &canvas.transform(), {1, 1, 1, 0});
    Frames(1);

    const UiDrawList& drawn = Built();
    // Two quads are left, Faded and FadedChild. The group's 0.5 gives 127.5, rounded to 128, and
    // the child's own 0.5 on top gives 0.25 * 255 = 63.75, rounded to 64.
    ASSERT_EQ(drawn.vertices().size(), 12u);
    EXPECT_EQ(drawn.vertices()[0].a, 128);
    EXPECT_EQ(drawn.vertices()[6].a, 64);
}

// Under a notch and a home bar the canvas keeps clear of the insets, but a dim stretched over
// the whole canvas reaches the screen's edges, while a button-sized picture stays where it is.
TEST_F(UiList, APlainImageOverTheWholeCanvasReachesTheScreenEdgesUnderTheInsets) {
    // The last two insets are the top, 90, and the bottom, 60; the sides have none.
    world.Extension<engine::Screen>() = {720, 1280, {0, 0, 90, 60}};
    auto& canvas = MakeCanvas("Canvas");
    auto& dim = Picture("Dim", &canvas.transform(), {0, 0, 0, 0.5f});
    auto& rect = *engine::RectOf(dim.gameObject());
    // Replaces the fixed place and size given by Picture: anchors at opposite corners with no size
    // delta make the rectangle equal to the canvas.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.anchoredPosition = {0, 0};
    rect.sizeDelta = {0, 0};
    Picture("Button", &canvas.transform(), Color::White());
    Frames(1);

    const UiDrawList& drawn = Built();
    ASSERT_EQ(drawn.vertices().size(), 12u);
    // Finds the box around the six vertices starting at first. Both corners begin at the first
    // vertex and grow outwards, so the result does not depend on the order of the corners in a
    // quad.
    auto bounds = [&](std::size_t first) {
        engine::Rect box{drawn.vertices()[first].x, drawn.vertices()[first].y, 0, 0};
        engine::Vec2 high = box.min();
        for (std::size_t i = first; i < first + 6; ++i) {
            box.x = std::min(box.x, drawn.vertices()[i].x);
            box.y = std::min(box.y, drawn.vertices()[i].y);
            high = {std::max(high.x, drawn.vertices()[i].x),
                    std::max(high.y, drawn.vertices()[i].y)};
        }
        return engine::Rect::FromCorners(box.min(), high);
    };
    EXPECT_EQ(bounds(0), (engine::Rect{0, 0, 720, 1280}));
    // The button's lower edge is 100 - 25 = 75 above the canvas's own lower edge, which the bottom
    // inset lifts by 60, hence 135.
    EXPECT_EQ(bounds(6), (engine::Rect{75, 135, 50, 50}));
}

TEST_F(UiList, SpritesSampleTheirPartOfTheTextureAndTexturesSplitRuns) {
    auto& canvas = MakeCanvas("Canvas");
    Picture("Plain", &canvas.transform(), Color::White());
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texturePath = "sprites/sheet.png";
    sprite->rect = {32, 0, 32, 16};
    // Both images share one sprite, so they fall into a single run of 12 vertices between the two
    // plain ones. The last plain image cannot rejoin the first run without being drawn out of
    // order.
    Picture("Part", &canvas.transform(), Color::White()).sprite = sprite;
    Picture("Whole", &canvas.transform(), Color::White()).sprite = sprite;
    Picture("PlainAgain", &canvas.transform(), Color::White());
    Frames(1);

    const UiDrawList& drawn = Built();
    ASSERT_EQ(drawn.runs().size(), 3u);
    EXPECT_EQ(drawn.runs()[0].texture.kind, UiTexture::Kind::White);
    EXPECT_EQ(drawn.runs()[1].texture.kind, UiTexture::Kind::File);
    EXPECT_EQ(drawn.runs()[1].texture.path, "sprites/sheet.png");
    EXPECT_EQ(drawn.runs()[1].first, 6u);
    EXPECT_EQ(drawn.runs()[1].count, 12u);
    EXPECT_EQ(drawn.runs()[2].texture.kind, UiTexture::Kind::White);
    // The bounds start inverted so that the first vertex replaces them. The sprite's rect starts
    // at x 32 of 64 and is 32 wide, giving u from 0.5 to 1; its height of 16 out of 32 gives v
    // from 0 to 0.5.
    float lowU = 1, highU = 0, lowV = 1, highV = 0;
    for (std::size_t i = 6; i < 12; ++i) {
        lowU = std::min(lowU, drawn.vertices()[i].u);
        highU = std::max(highU, drawn.vertices()[i].u);
        lowV = std::min(lowV, drawn.vertices()[i].v);
        highV = std::max(highV, drawn.vertices()[i].v);
    }
    EXPECT_FLOAT_EQ(lowU, 0.5f);
    EXPECT_FLOAT_EQ(highU, 1.0f);
    EXPECT_FLOAT_EQ(lowV, 0.0f);
    EXPECT_FLOAT_EQ(highV, 0.5f);
    // One question for each of the two images that use the sheet, within a single Build.
    EXPECT_EQ(sizes.asked["sprites/sheet.png"], 2);
}

TEST_F(UiList, LabelsDrawWithTheFontAndATextChangeLaysThemOutAgain) {
    std::optional<engine::Font> font = LabelFont();
    if (!font) {
        GTEST_SKIP() << "no DejaVu Sans on this machine";
    }
    // The list is given the address of the font inside the optional, so it is declared after the
    // font and destroyed before it.
    UiDrawList withFont(&*font);
    auto& canvas = MakeCanvas("Canvas");
    auto& label =
        Widget("Label", &canvas.transform(), 100, 100, 300, 60).AddComponent<engine::Text>();
    label.text = "ab c";
    Frames(1);

    withFont.Build(world, sizes);
    ASSERT_EQ(withFont.runs().size(), 1u);
    EXPECT_EQ(withFont.runs()[0].texture.kind, UiTexture::Kind::Font);
    EXPECT_EQ(withFont.vertices().size(), 18u);  // a space has no quad
    // No frame runs between the change and the next Build, so Build itself has to notice the new
    // text. Four letters then give 4 * 6 = 24 vertices.
    label.SetText("abcd");
    withFont.Build(world, sizes);
    EXPECT_EQ(withFont.vertices().size(), 24u);
}

TEST_F(UiList, WithTheAtlasPlainImagesAndLabelsShareTheSpritesRun) {
    std::optional<engine::Font> font = LabelFont();
    if (!font) {
        GTEST_SKIP() << "no DejaVu Sans on this machine";
    }
    UiDrawList atlased(&*font);
    // The point (0.25, 0.75) is the texture coordinate that plain images take from the atlas, so
    // they need no separate white texture.
    atlased.UseAtlas("sprites/atlas.png", {0.25f, 0.75f}, true);
    auto& canvas = MakeCanvas("Canvas");
    Picture("Plain", &canvas.transform(), Color::White());
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texturePath = "sprites/atlas.png";
    sprite->rect = {0, 0, 32, 32};
    Picture("Sprite", &canvas.transform(), Color::White()).sprite = sprite;
    Widget("Label", &canvas.transform(), 100, 100, 300, 60).AddComponent<engine::Text>().text =
        "ab";
    Frames(1);

    atlased.Build(world, sizes);
    ASSERT_EQ(atlased.runs().size(), 1u);
    EXPECT_EQ(atlased.runs()[0].texture.path, "sprites/atlas.png");
    // One quad for the plain image, one for the sprite and two for the letters make 4 * 6 = 24
    // vertices.
    EXPECT_EQ(atlased.vertices().size(), 24u);
    // The plain image comes first. All its corners sample the same point, so it shows one flat
    // texel instead of a stretched piece of the atlas.
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(atlased.vertices()[i].u, 0.25f);
        EXPECT_FLOAT_EQ(atlased.vertices()[i].v, 0.75f);
    }
}

TEST(UiPanel, ThePanelIsAShadeAtTheTopLeftUnderItsLines) {
    std::optional<engine::Font> font = LabelFont();
    if (!font) {
        GTEST_SKIP() << "no DejaVu Sans on this machine";
    }
    UiDrawList panel(&*font);
    const std::string lines[] = {"frame 1.0 ms", "3 draw calls"};
    panel.BuildPanel(lines, 22, 640);
    // The shade has to come before the text, as later runs are drawn over earlier ones.
    ASSERT_EQ(panel.runs().size(), 2u);
    EXPECT_EQ(panel.runs()[0].texture.kind, UiTexture::Kind::White);
    EXPECT_EQ(panel.runs()[0].count, 6u);
    EXPECT_EQ(panel.runs()[1].texture.kind, UiTexture::Kind::Font);
    // With y growing upwards from 0 to 640, the top-left panel must lie within x 0 to 352 and
    // above y 560. The loop holds the letters to the same bounds as the shade.
    const float panelWidth = 22 * 16;
    for (const engine::SpriteVertex& corner : panel.vertices()) {
        EXPECT_GE(corner.x, 0);
        EXPECT_LE(corner.x, panelWidth);
        EXPECT_LE(corner.y, 640);
        EXPECT_GT(corner.y, 640 - 80);
    }
    // 153 of 255 is an opacity of 0.6, so the picture behind the panel still shows through.
    EXPECT_EQ(panel.vertices()[0].a, 153);
}

}  // namespace
