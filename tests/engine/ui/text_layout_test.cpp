/*
 * Tests three pieces that turn data into something drawable: decoding UTF-8, placing the glyphs of
 * coloured text runs in a rectangle, and cutting a partial fill of the unit square into triangles.
 * The layout tests need a real font and are skipped where none is found, while the other two run
 * on any machine. Fills are judged by the area and centroid of their triangles, not by their
 * vertices, so the way a shape is split may change without breaking a test. In both geometry parts
 * y grows upwards.
 */
#include "engine/ui/text_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "engine/graphics/font.hpp"
#include "engine/ui/fill_geometry.hpp"

namespace {

using engine::Color;
using engine::PlacedGlyph;
using engine::TextAnchor;
using engine::TextRun;
using engine::Vec2;

struct Utf8Case {
    const char* name;
    std::string_view text;
    std::u32string expected;
};

TEST(Utf8, DecodesValidSequencesAndReplacesEachBadByte) {
    // A bad byte costs one U+FFFD and decoding resumes at the byte after it: in "\xC3(" the lead
    // byte is replaced and the bracket survives as itself. The three-byte text is written as two
    // literals because a hex escape would otherwise swallow the following b as another digit.
    const Utf8Case cases[] = {
        {"ascii", "ab", U"ab"},
        {"two bytes", "\xC3\xA9", U"\u00E9"},
        {"three bytes",
         "a\xE2\x82\xAC"
         "b",
         U"a\u20ACb"},
        {"stray continuation", "\x80z", U"\uFFFDz"},
        {"cut short at the end", "a\xC3", U"a\uFFFD"},
        {"bad continuation", "\xC3(", U"\uFFFD("},
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::DecodeUtf8(c.text), c.expected);
    }
}

class TextLayout : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::path file = engine::FindLabelFont({});
        font = file.empty() ? std::nullopt : engine::Font::Load(file);
        // Skipping in SetUp keeps the test body from running, which is why Lay can dereference
        // font without checking it.
        if (!font) {
            GTEST_SKIP() << "no DejaVu Sans on this machine";
        }
    }

    std::vector<PlacedGlyph> Lay(std::vector<TextRun> runs, TextAnchor anchor, engine::Rect area) {
        std::vector<PlacedGlyph> glyphs;
        engine::LayoutText(*font, runs, 36, anchor, area, glyphs);
        return glyphs;
    }

    std::optional<engine::Font> font;
};

TEST_F(TextLayout, LinesBreakAtNewlinesAndAtTheLastSpaceThatFits) {
    const engine::Rect narrow{0, 0, 120, 200};
    std::vector<PlacedGlyph> wrapped =
        Lay({{"aaa aaa", Color::White()}}, TextAnchor::UpperLeft, narrow);
    // Seven characters give six glyphs, since the space at the break places none; index 3 is
    // therefore the first letter of the second word.
    ASSERT_EQ(wrapped.size(), 6u);
    EXPECT_FLOAT_EQ(wrapped[0].low.x, wrapped[3].low.x);  // the second word starts a line
    // The first line lies above the second, with one unit of overlap tolerated.
    EXPECT_GT(wrapped[0].low.y, wrapped[3].high.y - 1);
    std::vector<PlacedGlyph> broken =
        Lay({{"a\na", Color::White()}}, TextAnchor::UpperLeft, {0, 0, 1000, 200});
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_FLOAT_EQ(broken[0].low.x, broken[1].low.x);
    EXPECT_GT(broken[0].low.y, broken[1].low.y);
    std::vector<PlacedGlyph> wide =
        Lay({{"aaa bbb", Color::White()}}, TextAnchor::UpperLeft, {0, 0, 1000, 200});
    // Index 3 is the first b. Equal lower edges mean that both words stand on one line when the
    // width allows it.
    EXPECT_FLOAT_EQ(wide[0].low.y, wide[3].low.y);
}

TEST_F(TextLayout, TheBlockSitsWhereTheAnchorSaysAndRunsKeepTheirColours) {
    const engine::Rect area{100, 50, 400, 300};
    const Color red{1, 0, 0, 1};
    const Color blue{0, 0, 1, 1};
    struct Case {
        TextAnchor anchor;
        float expectedCentreX;  // of the ink, within a glyph's side bearing
        float expectedCentreY;
    };
    const Case cases[] = {
        {TextAnchor::MiddleCenter, 300, 200},
        {TextAnchor::UpperRight, 480, 330},
        {TextAnchor::LowerLeft, 120, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        std::vector<PlacedGlyph> glyphs = Lay({{"Ab", red}, {"cd", blue}}, c.anchor, area);
        ASSERT_EQ(glyphs.size(), 4u);
        // Glyphs 1 and 2 are the neighbours on either side of the run boundary, so a colour change
        // that came one glyph early or late would show here.
        EXPECT_EQ(glyphs[1].color, red);
        EXPECT_EQ(glyphs[2].color, blue);
        // The four glyphs stand on one line from left to right, so the first and last give the
        // horizontal extent; the vertical extent has to be gathered from all of them.
        float low = glyphs.front().low.x, high = glyphs.back().high.x;
        float bottom = 1e9f, top = -1e9f;
        for (const PlacedGlyph& glyph : glyphs) {
            bottom = std::min(bottom, glyph.low.y);
            top = std::max(top, glyph.high.y);
            EXPECT_GE(glyph.low.x, area.x);
            EXPECT_LE(glyph.high.x, area.x + area.width);
        }
        // The area spans x 100 to 500 and y 50 to 350, which puts its middle at (300, 200). The
        // vertical tolerance is wider because these letters have no descenders, so the middle of
        // their ink need not be the middle of the line. The corner cases compare the ink with the
        // edges of the area instead.
        if (c.anchor == TextAnchor::MiddleCenter) {
            EXPECT_NEAR((low + high) / 2, c.expectedCentreX, 3);
            EXPECT_NEAR((bottom + top) / 2, c.expectedCentreY, 8);
        } else if (c.anchor == TextAnchor::UpperRight) {
            EXPECT_NEAR(high, area.x + area.width, 4);
            EXPECT_LE(top, area.y + area.height);
        } else {
            EXPECT_NEAR(low, area.x, 4);
            EXPECT_GE(bottom, area.y);
        }
    }
}

// The area of the triangles and the middle of what they cover, in the unit square.
struct Coverage {
    float area = 0;
    Vec2 centroid;
};

// Sums the triangle areas and weights each triangle's centroid, (a + b + c) / 3, by its area. For
// (0,0), (1,0), (0,1) the area is 0.5 and the weighted sum (1/6, 1/6), which divided by 0.5 gives
// (1/3, 1/3). Overlapping triangles count twice, so an overlap shows up as too large an area.
Coverage Cover(const std::vector<Vec2>& points) {
    Coverage coverage;
    Vec2 weighted{0, 0};
    for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
        Vec2 a = points[i], b = points[i + 1], c = points[i + 2];
        // The absolute value makes the result independent of the winding of the triangle.
        float area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        coverage.area += area;
        weighted = weighted + (a + b + c) * (area / 3);
    }
    // An empty fill has no area to divide by, and its centroid is left as it was.
    if (coverage.area > 0) {
        coverage.centroid = weighted * (1 / coverage.area);
    }
    return coverage;
}

TEST(FillGeometry, FillsCoverTheirAmountOnTheSideOfTheirOriginAndTurnTheirWay) {
    using engine::FillMethod;
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;
        Vec2 centroid;
    };
    // The expected centroids follow from the covered shape. The right third covers x 0.7 to 1, so
    // its middle is 0.85. The corner half is the triangle (0,0), (0,1), (1,1), whose mean is (1/3,
    // 2/3). A quarter turn from the bottom covers the lower left square when clockwise and the
    // lower right one when anticlockwise.
    const Case cases[] = {
        {"left third", FillMethod::Horizontal, 0, true, 0.3f, 0.3f, {0.15f, 0.5f}},
        {"right third", FillMethod::Horizontal, 1, true, 0.3f, 0.3f, {0.85f, 0.5f}},
        {"top quarter", FillMethod::Vertical, 1, true, 0.25f, 0.25f, {0.5f, 0.875f}},
        {"empty", FillMethod::Vertical, 0, true, 0, 0, {0, 0}},
        {"corner half", FillMethod::Radial90, 0, true, 0.5f, 0.5f, {1 / 3.0f, 2 / 3.0f}},
        {"edge half", FillMethod::Radial180, 0, true, 0.5f, 0.5f, {0.25f, 0.5f}},
        {"clockwise quarter from the bottom",
         FillMethod::Radial360,
         0,
         true,
         0.25f,
         0.25f,
         {0.25f, 0.25f}},
        {"anticlockwise quarter from the bottom",
         FillMethod::Radial360,
         0,
         false,
         0.25f,
         0.25f,
         {0.75f, 0.25f}},
        {"whole sweep", FillMethod::Radial360, 2, true, 1, 1, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vec2> points;
        engine::AppendFillTriangles(c.method, c.origin, c.clockwise, c.amount, points);
        Coverage coverage = Cover(points);
        EXPECT_NEAR(coverage.area, c.area, 1e-4f);
        // The centroid means nothing for an empty fill, so only its area is compared.
        if (c.area > 0) {
            EXPECT_NEAR(coverage.centroid.x, c.centroid.x, 1e-3f);
            EXPECT_NEAR(coverage.centroid.y, c.centroid.y, 1e-3f);
        }
    }
}

}  // namespace
