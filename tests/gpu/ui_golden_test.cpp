#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/world/game_object.hpp"
#include "support/golden.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Color;
using engine::FillMethod;

constexpr Color kBackdrop{0.12f, 0.12f, 0.16f, 1};
constexpr Color kFill{1.0f, 0.72f, 0.15f, 1};
constexpr Color kRed{0.9f, 0.2f, 0.2f, 1};
constexpr Color kGreen{0.2f, 0.8f, 0.3f, 1};
constexpr Color kBlue{0.2f, 0.4f, 0.95f, 1};

// A screen canvas of one layout unit a pixel, with widgets placed by their lower left corners.
class UiPicture : public testing_support::TestWorld {
protected:
    engine::GameObject& Canvas(int sortingOrder = 0) {
        auto& object = world.CreateObject("Canvas", std::make_unique<engine::RectTransform>());
        object.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
        return object;
    }

    engine::GameObject& Widget(engine::GameObject& parent, float x, float y, float width,
                               float height) {
        auto& object = world.CreateObject("Widget", std::make_unique<engine::RectTransform>());
        object.transform().SetParent(&parent.transform(), false);
        engine::RectTransform& rect = *engine::RectOf(object);
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.pivot = {0, 0};
        rect.anchoredPosition = {x, y};
        rect.sizeDelta = {width, height};
        return object;
    }

    engine::Image& Square(engine::GameObject& parent, float x, float y, float size, Color color) {
        auto& image = Widget(parent, x, y, size, size).AddComponent<engine::Image>();
        image.color = color;
        return image;
    }

    // Builds the picture's objects in a scene of their own and lets its first frame run.
    template <class Build>
    void Show(Build build) {
        LoadBuiltScene("Picture", [&](engine::Scene&) { build(); });
        Frames(1);
    }
};

// One filled image in each quarter of the picture, over a dark square that shows the unfilled
// part.
struct FillCell {
    float amount;
    int origin;
    bool clockwise;
};

struct FillCase {
    const char* name;
    FillMethod method;
    FillCell cells[4];
};

// Names the case in the test's name and messages.
void PrintTo(const FillCase& value, std::ostream* out) {
    *out << value.name;
}

const FillCase kFillCases[] = {
    {"fill_horizontal",
     FillMethod::Horizontal,
     {{0.3f, 0, true}, {0.75f, 0, true}, {0.3f, 1, true}, {1.0f, 1, true}}},
    {"fill_vertical",
     FillMethod::Vertical,
     {{0.3f, 0, true}, {0.75f, 0, true}, {0.3f, 1, true}, {0.0f, 1, true}}},
    {"fill_radial90",
     FillMethod::Radial90,
     {{0.3f, 0, true}, {0.3f, 0, false}, {0.6f, 2, true}, {0.85f, 3, false}}},
    {"fill_radial180",
     FillMethod::Radial180,
     {{0.4f, 0, true}, {0.4f, 1, false}, {0.7f, 2, true}, {0.7f, 3, false}}},
    {"fill_radial360",
     FillMethod::Radial360,
     {{0.3f, 0, true}, {0.55f, 1, false}, {0.8f, 2, true}, {0.15f, 3, false}}},
};

class FilledImages : public UiPicture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FilledImages, ShowTheirAmountFromTheirOriginInTheirDirection) {
    const FillCase& fill = GetParam();
    Show([&] {
        engine::GameObject& canvas = Canvas();
        for (int i = 0; i < 4; ++i) {
            const float x = 4.0f + 64.0f * static_cast<float>(i % 2);
            const float y = 68.0f - 64.0f * static_cast<float>(i / 2);
            Square(canvas, x, y, 56, kBackdrop);
            engine::Image& image = Square(canvas, x, y, 56, kFill);
            image.type = engine::ImageType::Filled;
            image.fillMethod = fill.method;
            image.fillOrigin = fill.cells[i].origin;
            image.fillClockwise = fill.cells[i].clockwise;
            image.SetFillAmount(fill.cells[i].amount);
        }
    });
    EXPECT_MATCHES_GOLDEN(world, fill.name, 128, 128);
}

INSTANTIATE_TEST_SUITE_P(Golden, FilledImages, ::testing::ValuesIn(kFillCases),
                         [](const auto& param) { return std::string(param.param.name); });

using UiGolden = UiPicture;

TEST_F(UiGolden, RichTextDrawsEachColourTagInItsColour) {
    Show([&] {
        engine::GameObject& canvas = Canvas();
        Square(canvas, 0, 0, 160, kBackdrop);
        auto& label = Widget(canvas, 0, 0, 160, 48).AddComponent<engine::Text>();
        label.text = "Win <color=#FFC83D>50</color> <color=#4CC9F0>coins</color>!";
        label.fontSize = 22;
    });
    EXPECT_MATCHES_GOLDEN(world, "rich_text_two_colours", 160, 48);
}

// Later siblings cover earlier ones, a child covers its parent, and a canvas of a higher order
// covers a canvas of a lower one whatever the order they were made in.
TEST_F(UiGolden, SiblingOrderAndCanvasOrderDecideWhatCovers) {
    Show([&] {
        engine::GameObject& top = Canvas(1);
        Square(top, 84, 84, 40, Color::White());
        engine::GameObject& canvas = Canvas(0);
        Square(canvas, 0, 0, 128, kBackdrop);
        engine::Image& red = Square(canvas, 10, 10, 60, kRed);
        Square(canvas, 35, 35, 60, kGreen);
        Square(canvas, 60, 60, 60, kBlue);
        Square(red.gameObject(), 20, 20, 20, Color::Black());
        // Moved last among its siblings, the red square with its child now covers the others.
        red.transform().SetAsLastSibling();
    });
    EXPECT_MATCHES_GOLDEN(world, "ui_sibling_order", 128, 128);
}

// Group alphas multiply down the tree: the inner square is drawn at a quarter, its parent at a
// half, over stripes that show how much of them shows through.
TEST_F(UiGolden, CanvasGroupAlphaFadesItsBranch) {
    Show([&] {
        engine::GameObject& canvas = Canvas();
        for (int i = 0; i < 8; ++i) {
            auto& stripe = Widget(canvas, 16.0f * static_cast<float>(i), 0, 16, 128);
            stripe.AddComponent<engine::Image>().color = i % 2 == 0 ? kBlue : kBackdrop;
        }
        engine::Image& outer = Square(canvas, 8, 24, 112, kFill);
        outer.gameObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
        engine::Image& inner = Square(outer.gameObject(), 28, 28, 56, kRed);
        inner.gameObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
        engine::Image& hidden = Square(canvas, 100, 100, 20, Color::White());
        hidden.gameObject().AddComponent<engine::CanvasGroup>().alpha = 0;
    });
    EXPECT_MATCHES_GOLDEN(world, "ui_canvas_group_alpha", 128, 128);
}

}  // namespace
