#include <gtest/gtest.h>

#include "board_fixture.hpp"
#include "engine/ui/text.hpp"
#include "engine/world/game_object.hpp"
#include "gameplay/merge_counter.hpp"

namespace {

using engine::Vec3;
using gameplay_tests::Board;
using gameplay_tests::Cell;

// Four platforms: the win needs two merges. The counter finds the board's controller itself.
class MergeCounterTest : public Board {
protected:
    void SetUp() override {
        a = AddCell({-2, 0, -2}, DanceType::StepDance, "A");
        b = AddCell({2, 0, -2}, DanceType::StepDance, "B");
        c = AddCell({-2, 0, 2}, DanceType::WaveDance, "C");
        d = AddCell({2, 0, 2}, DanceType::WaveDance, "D");
        AddMergePlayer({a, b, c, d});
        engine::GameObject& object = world.CreateObject("Merges");
        label = &object.AddComponent<engine::Text>();
        object.AddComponent<MergeCounter>().label = label;
        StartLevel();
    }
    engine::Text* label = nullptr;
    Cell a{}, b{}, c{}, d{};
};

TEST_F(MergeCounterTest, ShowsMergesDoneAndNeededAndStopsAtTheWin) {
    EXPECT_EQ(label->text, "0/2");
    Drag({-2, 0, -2}, {2, 0, -2});
    EXPECT_EQ(label->text, "1/2");
    Drag({-2, 0, 2}, {2, 0, 2});
    EXPECT_EQ(label->text, "2/2");
    // A merge onto a tile whose dancer went away marks a third platform; the count stays full.
    Frames(40);
    Drag(Position(*d.dancer), {-2, 0, 2});
    ASSERT_TRUE(c.platform->IsChangedComplite());
    EXPECT_EQ(label->text, "2/2");
}

// Each counted merge makes the label swell and flash with the pop, then settle back; a merge
// the count does not show leaves it still.
TEST_F(MergeCounterTest, TicksWithEachCountedMergeAndSettles) {
    auto& counter = *label->gameObject().GetComponent<MergeCounter>();
    const engine::Color rest = label->color;
    Drag({-2, 0, -2}, {2, 0, -2});
    Frames(3);
    EXPECT_GT(label->transform().localScale().x, 1.1f);
    EXPECT_NE(label->color, rest);
    Seconds(counter._tickSeconds);
    EXPECT_EQ(label->transform().localScale(), Vec3::One());
    EXPECT_EQ(label->color, rest);
    Drag({-2, 0, 2}, {2, 0, 2});
    Frames(3);
    EXPECT_GT(label->transform().localScale().x, 1.1f);
    Seconds(1);
    Drag(Position(*d.dancer), {-2, 0, 2});
    ASSERT_TRUE(c.platform->IsChangedComplite());
    Frames(3);
    EXPECT_EQ(label->transform().localScale(), Vec3::One());
}

}  // namespace
