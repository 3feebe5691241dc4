#include <gtest/gtest.h>

#include "engine/graphics/sprite.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_fixture.hpp"

namespace {

using engine::Rect;
using engine::RectOf;
using engine::Vec2;

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// A 1440x2560 screen under a 720x1280 reference layout: two screen pixels per layout unit.
class Layout : public testing_support::UiWorld {
protected:
    void SetUp() override {
        world.Extension<engine::Screen>() = {1440, 2560};
        MakeCanvas("Canvas").referenceResolution = {720, 1280};
        canvas = RectOf(world.FindObjectOfType<engine::Canvas>()->gameObject());
    }

    engine::RectTransform& Child(engine::Transform* parent = nullptr) {
        auto& object = world.CreateObject("Child", std::make_unique<engine::RectTransform>());
        object.transform().SetParent(parent != nullptr ? parent : canvas, false);
        return *RectOf(object);
    }

    engine::RectTransform* canvas = nullptr;
};

TEST_F(Layout, CanvasCoversTheScreenInReferenceUnits) {
    ExpectRect(canvas->ScreenRect(), {0, 0, 1440, 2560});
    EXPECT_FLOAT_EQ(canvas->Size().x, 720);
    EXPECT_FLOAT_EQ(canvas->Size().y, 1280);
}

struct AnchorCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // screen pixels
};

TEST_F(Layout, AnchorsPivotPositionAndSizePlaceTheRectangle) {
    const AnchorCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {620, 1230, 200, 100}},
        {"top right corner, pivot at its own top right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 50},
         {1220, 2440, 200, 100}},
        {"bottom left, pivot at its own bottom left",
         {0, 0},
         {0, 0},
         {0, 0},
         {20, 30},
         {40, 40},
         {40, 60, 80, 80}},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {20, 40, 1400, 2480}},
        {"stretched across the top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 100},
         {0, 2360, 1440, 200}},
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RectTransform& rect = Child();
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.anchoredPosition;
        rect.sizeDelta = c.sizeDelta;
        ExpectRect(rect.ScreenRect(), c.expected);
    }
}

TEST_F(Layout, NestedRectanglesLayOutInsideTheirParent) {
    engine::RectTransform& panel = Child();
    panel.anchorMin = {0, 0};
    panel.anchorMax = {0.5f, 0.5f};
    panel.pivot = {0, 0};
    panel.sizeDelta = {0, 0};
    engine::RectTransform& icon = Child(&panel);
    icon.anchorMin = icon.anchorMax = {1, 1};
    icon.sizeDelta = {10, 10};
    // The panel is the lower-left quarter; the icon sits centred on its upper-right corner.
    ExpectRect(panel.ScreenRect(), {0, 0, 720, 1280});
    ExpectRect(icon.ScreenRect(), {710, 1270, 20, 20});
}

TEST_F(Layout, ScreenChangeAndMatchingTheHeightRescaleTheLayout) {
    engine::RectTransform& rect = Child();
    rect.sizeDelta = {100, 100};
    world.Extension<engine::Screen>() = {720, 2560};
    world.FindObjectOfType<engine::Canvas>()->matchWidthOrHeight = 1;
    // Matching the height: 2 pixels per unit, so the canvas is 360 units wide.
    ExpectRect(rect.ScreenRect(), {260, 1180, 200, 200});
    EXPECT_FLOAT_EQ(canvas->Size().x, 360);
}

// A notch, rounded corners or the system's bars: the canvas and what it lays out keep clear of
// the insets, scaled to the part of the screen left, while clicks still land where the widgets
// are drawn.
TEST_F(Layout, TheCanvasKeepsClearOfTheScreenInsets) {
    engine::RectTransform& corner = Child();
    corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
    corner.sizeDelta = {100, 100};
    engine::RectTransform& bottom = Child();
    bottom.anchorMin = {0, 0};
    bottom.anchorMax = {1, 0};
    bottom.pivot = {0.5f, 0};
    bottom.sizeDelta = {0, 50};
    // 1440 - 40 - 60 = 1340 pixels across at 720 units: 1340/720 pixels per unit.
    world.Extension<engine::Screen>() = {1440, 2560, {40, 60, 200, 100}};
    const float scale = 1340.0f / 720.0f;
    ExpectRect(canvas->ScreenRect(), {40, 100, 1340, 2260});
    EXPECT_NEAR(canvas->Size().x, 720, 1e-3f);
    ExpectRect(corner.ScreenRect(),
               {1380 - 100 * scale, 2360 - 100 * scale, 100 * scale, 100 * scale});
    ExpectRect(bottom.ScreenRect(), {40, 100, 1340, 50 * scale});
    // Insets that leave nothing still give the canvas a pixel, never a zero or negative size.
    world.Extension<engine::Screen>() = {100, 100, {80, 80, 0, 0}};
    EXPECT_GT(canvas->ScreenRect().width, 0);
}

// Expand keeps the whole 720 by 1280 layout on a screen of any shape; Shrink fills the screen
// with it, cutting off what does not fit.
TEST_F(Layout, ExpandAndShrinkScaleByTheSmallerOrTheLargerRatio) {
    struct Case {
        engine::ScreenMatchMode mode;
        engine::Screen screen;
        engine::Vec2 canvasSize;
    };
    using Mode = engine::ScreenMatchMode;
    const Case cases[] = {
        {Mode::Expand, {1280, 720}, {2275.5556f, 1280}},
        {Mode::Expand, {1080, 2400}, {720, 1600}},
        {Mode::Shrink, {1280, 720}, {720, 405}},
        {Mode::Shrink, {1080, 2400}, {576, 1280}},
    };
    engine::Canvas& screenCanvas = *world.FindObjectOfType<engine::Canvas>();
    for (const Case& c : cases) {
        world.Extension<engine::Screen>() = c.screen;
        screenCanvas.screenMatchMode = c.mode;
        EXPECT_NEAR(screenCanvas.Size().x, c.canvasSize.x, 0.01f) << engine::EnumName(c.mode);
        EXPECT_NEAR(screenCanvas.Size().y, c.canvasSize.y, 0.01f) << engine::EnumName(c.mode);
    }
}

TEST_F(Layout, MovingTheTransformIsTakenBackIntoTheAnchoredPosition) {
    engine::RectTransform& rect = Child();
    rect.sizeDelta = {10, 10};
    rect.ScreenRect();
    rect.SetPosition({100, 200, 0});
    ExpectRect(rect.ScreenRect(), {90, 190, 20, 20});
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, (100 - 720) / 2.0f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, (200 - 1280) / 2.0f);
}

TEST_F(Layout, PreserveAspectFitsTheSpriteCentredInTheArea) {
    auto& image = Child().gameObject().AddComponent<engine::Image>();
    image.sprite =
        std::make_shared<engine::Sprite>(engine::Sprite{"wide", "wide.png", {0, 0, 200, 100}});
    const Rect area{0, 0, 100, 100};
    ExpectRect(image.DrawRect(area), area);
    image.preserveAspect = true;
    ExpectRect(image.DrawRect(area), {0, 25, 100, 50});
    ExpectRect(image.DrawRect({0, 0, 400, 100}), {100, 0, 200, 100});
}

}  // namespace
