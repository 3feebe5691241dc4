/*
 * Tests the value rules of the widgets and the parsing of rich text. The Widgets tests put a
 * component on a canvas, set it through its methods or fields and read the result back, without
 * running a frame. The RichText tests call the parsing functions directly and need no world. The
 * last test joins the two: a label passes its own colour to the parser as the base for text
 * outside the tags.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rich_text.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_fixture.hpp"

namespace {

using engine::Color;
using engine::TextRun;

// A null parent in these tests means the fixture's canvas, which is made on first use and then
// shared by the rest of the test.
class Widgets : public testing_support::UiWorld {};

// One call of SetValue: the range and rounding are assigned first, then set goes in and expected
// must come back from value().
struct SliderCase {
    const char* name;
    float minValue, maxValue;
    bool wholeNumbers;
    float set, expected;
};

TEST_F(Widgets, SliderKeepsItsValueWithinTheRangeAndRoundsWholeNumbers) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The halves case tells rounding away from zero from rounding to even, which would turn 2.5
    // into 2. For the upside-down range the minimum wins; std::clamp has no defined result there.
    // NaN compares false with both limits, so it needs handling of its own to end up at 5.
    const SliderCase cases[] = {
        {"inside", -180, 180, false, 12.5f, 12.5f},
        {"above", -180, 180, false, 184, 180},
        {"below", -180, 180, false, -200, -180},
        {"whole rounds", 0, 10, true, 3.6f, 4},
        {"whole rounds halves away from zero", 0, 10, true, 2.5f, 3},
        {"whole above the range", 0, 10, true, 10.4f, 10},
        {"upside-down range", 1, 0, false, 2, 1},
        {"not a number goes to the minimum", 5, 10, false, nan, 5},
    };
    for (const SliderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new slider for each case, so no value is carried over from the one before.
        auto& slider = Widget("Slider", nullptr, 0, 0, 10, 10).AddComponent<engine::Slider>();
        slider.minValue = c.minValue;
        slider.maxValue = c.maxValue;
        slider.wholeNumbers = c.wholeNumbers;
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expected);
    }
}

TEST_F(Widgets, SliderNotifiesOnlyRealChangesAndMovesItsFill) {
    auto& slider = Widget("Slider", nullptr, 360, 640, 200, 20).AddComponent<engine::Slider>();
    // The fill starts with no size, so any width it has later comes from the slider.
    auto& fill = *engine::RectOf(Widget("Fill", &slider.transform(), 0, 0, 0, 0));
    slider.fillRect = &fill;
    slider.minValue = 0;
    slider.maxValue = 4;
    std::vector<float> changes;
    slider.onValueChanged.Add([&](float value) { changes.push_back(value); });
    // The five calls leave 1, 1, 4, 4 and 2. The repeated 1 is no change, 9 is cut to 4 and
    // reported as 4, and 6 is cut to the same 4 and so stays silent. The last call changes the
    // value without telling the listener.
    slider.SetValue(1);
    slider.SetValue(1);
    slider.SetValue(9);
    slider.SetValue(6);
    slider.SetValueWithoutNotify(2);
    EXPECT_EQ(changes, (std::vector<float>{1, 4}));
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.5f);
    // Value 2 of 4 fills half of the slider's 200 units.
    EXPECT_FLOAT_EQ(fill.ScreenRect().width, 100);
    // A range narrowed after the value was set still holds the value.
    slider.maxValue = 1;
    // No SetValue runs after the range changes, so the new limit has to hold without one.
    EXPECT_FLOAT_EQ(slider.value(), 1);
}

TEST_F(Widgets, FillAmountStaysWithinZeroAndOne) {
    auto& image = Widget("Bar", nullptr, 0, 0, 10, 10).AddComponent<engine::Image>();
    // Pairs of the amount set and the amount expected back.
    const float amounts[][2] = {{0.25f, 0.25f}, {1.5f, 1}, {-0.1f, 0}, {1, 1}, {0, 0}};
    for (const auto& amount : amounts) {
        image.SetFillAmount(amount[0]);
        EXPECT_FLOAT_EQ(image.fillAmount(), amount[1]) << amount[0];
    }
    image.SetFillAmount(0.5f);
    // NaN is ignored and the earlier amount stays, unlike the slider, where it goes to the
    // minimum.
    image.SetFillAmount(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.5f);
}

// The leaf has no group of its own, so what it reports comes from its ancestors: 0.5 * 0.5 = 0.25.
TEST_F(Widgets, CanvasGroupsMultiplyDownTheTree) {
    auto& outer = Widget("Outer", nullptr, 0, 0, 10, 10);
    auto& inner = Widget("Inner", &outer.transform(), 0, 0, 10, 10);
    auto& leaf = Widget("Leaf", &inner.transform(), 0, 0, 10, 10);
    auto& outerGroup = outer.AddComponent<engine::CanvasGroup>();
    auto& innerGroup = inner.AddComponent<engine::CanvasGroup>();
    outerGroup.alpha = 0.5f;
    innerGroup.alpha = 0.5f;
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(leaf), 0.25f);
    EXPECT_TRUE(engine::CanvasGroup::AllowsInteraction(leaf));
    outerGroup.interactable = false;
    EXPECT_FALSE(engine::CanvasGroup::AllowsInteraction(leaf)) << "a locked outer group wins";
    // A group acts downwards only: the canvas above the locked one still takes input.
    EXPECT_TRUE(engine::CanvasGroup::AllowsInteraction(canvasObject()));
    // A disabled group counts for neither locking nor fading, which leaves the inner 0.5.
    outerGroup.SetEnabled(false);
    EXPECT_TRUE(engine::CanvasGroup::AllowsInteraction(leaf));
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(leaf), 0.5f);
}

TEST(RichText, ColourTagsSplitTheTextIntoRuns) {
    const Color base = Color::White();
    const Color red = Color::Red();
    const Color green{0, 128.0f / 255, 0, 1};
    EXPECT_EQ(engine::ParseRichText("<color=red> Saved current level index == 3 </color>", base),
              (std::vector<TextRun>{{" Saved current level index == 3 ", red}}));
    // Closing a tag returns to the colour around it, not to the base: d is red again after the
    // green c. Names may also stand in quotes.
    EXPECT_EQ(
        engine::ParseRichText("a<color=#FF0000>b<color=\"green\">c</color>d</color>e", base),
        (std::vector<TextRun>{{"a", base}, {"b", red}, {"c", green}, {"d", red}, {"e", base}}));
    // A tag around nothing leaves no empty run behind.
    EXPECT_EQ(engine::ParseRichText("<color=red></color>", base), std::vector<TextRun>{});
    // Neighbouring runs of equal colour are merged, even when one is named and the other is in
    // hex. The second tag is never closed and still colours its text.
    EXPECT_EQ(engine::ParseRichText("<color=red>x</color><color=#f00>y", base),
              (std::vector<TextRun>{{"xy", red}}));
}

TEST(RichText, TagsThatDoNotTakeEffectStayAsText) {
    // A comparison sign, a closing tag with nothing open, an unknown colour, a tag without its
    // end, an unsupported tag and a hex colour of five digits.
    const char* texts[] = {"1 < 2",      "</color>", "<color=nosuch>x",
                           "<color=red", "<b>x</b>", "<color=#12345>x"};
    for (const char* text : texts) {
        EXPECT_EQ(engine::StripRichText(text), text);
    }
}

TEST(RichText, ParsesNamedAndHexColours) {
    EXPECT_EQ(engine::ParseColor("yellow"), (Color{1, 1, 0, 1}));
    EXPECT_EQ(engine::ParseColor("#00ff0080"), (Color{0, 1, 0, 128.0f / 255}));
    // Short hex doubles each digit, so the final 8 becomes 88, which is 136 of 255.
    EXPECT_EQ(engine::ParseColor("#0f08"), (Color{0, 1, 0, 136.0f / 255}));
    EXPECT_EQ(engine::ParseColor("#GG0000"), std::nullopt);
    EXPECT_EQ(engine::ParseColor(""), std::nullopt);
}

TEST_F(Widgets, TextLabelRunsUseTheLabelColourOutsideTags) {
    auto& label = Widget("Label", nullptr, 0, 0, 10, 10).AddComponent<engine::Text>();
    label.color = Color::Black();
    label.SetText("Level <color=red>12</color>");
    EXPECT_EQ(label.Runs(),
              (std::vector<TextRun>{{"Level ", Color::Black()}, {"12", Color::Red()}}));
    EXPECT_EQ(label.PlainText(), "Level 12");
}

}  // namespace
