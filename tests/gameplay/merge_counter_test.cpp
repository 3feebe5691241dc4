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

}  // namespace
