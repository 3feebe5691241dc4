/*
 * Checks that EnumNames turns members into names and names back into members, and that input it
 * does not know is refused without side effects.
 */
#include "engine/base/enum_names.hpp"

#include <gtest/gtest.h>

#include "engine/base/format.hpp"

namespace {

enum class Step { Idle, Walk, Spin };
// The names stand in the order of the enumerators, which count up from zero.
constexpr engine::EnumNames<Step, 3> kStepNames({"Idle", "Walk", "Spin"});
// Format finds this function by argument-dependent lookup, so it must stay in the namespace of
// Step.
std::string_view EnumName(Step step) {
    return kStepNames.Name(step);
}

TEST(EnumNames, MembersReadBothWaysAndUnknownsHaveNoNameAndNoValue) {
    struct Case {
        std::string_view name;
        bool known;
        Step value;
    };
    for (Case c : {Case{"Idle", true, Step::Idle}, Case{"Spin", true, Step::Spin},
                   Case{"spin", false, Step::Walk}, Case{"", false, Step::Walk},
                   Case{"Tango", false, Step::Walk}}) {
        SCOPED_TRACE(c.name);
        // Starts at a value that no case parses to, so a refused name that still wrote something
        // would show. "spin" is refused because case matters.
        Step read = Step::Walk;
        EXPECT_EQ(kStepNames.Parse(c.name, read), c.known);
        EXPECT_EQ(read, c.value) << "a refused name leaves the value as it was";
        if (c.known) {
            EXPECT_EQ(kStepNames.Name(c.value), c.name);
        }
    }
    const auto outside = static_cast<Step>(7);
    EXPECT_EQ(kStepNames.Name(outside), "");
    EXPECT_EQ(engine::Format("step [{0}]", outside), "step []");
}

}  // namespace
