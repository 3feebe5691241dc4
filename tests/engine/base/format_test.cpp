/*
 * Checks how ToText writes numbers, booleans and enumerations, and how Format puts arguments into
 * numbered placeholders.
 */
#include "engine/base/format.hpp"

#include <gtest/gtest.h>

namespace {

enum class Fruit { Apple, Pear };
// Supplies the member names that ToText prints for a Fruit.
std::string_view EnumName(Fruit fruit) {
    return fruit == Fruit::Apple ? "Apple" : "Pear";
}

TEST(Format, NumbersReadBackInTheirShortestForm) {
    struct Case {
        float value;
        const char* text;
    };
    // The text is the shortest that reads back as the same float: 0.1f gives "0.1" without the
    // digits a widening to double would show, and a third needs eight.
    for (Case c : {Case{30.0f, "30"}, Case{2.5f, "2.5"}, Case{0.1f, "0.1"}, Case{-0.5f, "-0.5"},
                   Case{125.0f, "125"}, Case{1.0f / 3.0f, "0.33333334"}, Case{1e20f, "1E+20"},
                   Case{0.0001f, "0.0001"}, Case{-0.0f, "-0"}}) {
        EXPECT_EQ(engine::ToText(c.value), c.text);
    }
    EXPECT_EQ(engine::ToText(0.1), "0.1");
    EXPECT_EQ(engine::ToText(true), "True");
    EXPECT_EQ(engine::ToText(false), "False");
    EXPECT_EQ(engine::ToText(-42), "-42");
    EXPECT_EQ(engine::ToText(Fruit::Pear), "Pear");
}

TEST(Format, PlaceholdersTakeArgumentsByPosition) {
    EXPECT_EQ(engine::Format("Set component {0} in {1} GameObject as {0} Singleton.", "T", "Hub"),
              "Set component T in Hub GameObject as T Singleton.");
    EXPECT_EQ(engine::Format("<color=red> Saved current level index == {0} </color>", 3),
              "<color=red> Saved current level index == 3 </color>");
    // Doubled braces give literal ones, so "{{0}}" becomes "{0}"; then 2.5 and 1 follow without a
    // gap as "2.51".
    EXPECT_EQ(engine::Format("{{0}} {1}{0}", 1, 2.5f), "{0} 2.51");
    // With one argument, index 2 is out of range, "x" is no number and the last brace is never
    // closed.
    EXPECT_EQ(engine::Format("{2} {x} {", 1), "{2} {x} {") << "unknown placeholders stay as text";
}

}  // namespace
