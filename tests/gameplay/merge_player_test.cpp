/*
 * Plays whole drags on a small board and checks what the merge controller makes of them. A press
 * picks a dancer, moves carry it and tint the tile under it, and a release either merges it with
 * that tile's dancer or sends it back. Tile colours and marks are settled at the release, while
 * dancers walk to their places over the next frames, so positions are read after Settle. A win
 * comes 60 frames after the deciding drop, once half the listed platforms, rounded down, are
 * marked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board_fixture.hpp"

namespace {

using engine::Color;
using engine::Vec3;
using gameplay_tests::Board;
using gameplay_tests::Cell;
using gameplay_tests::Near;

class MergeTest : public Board {
protected:
    static constexpr Vec3 kLeft{-2, 0, 0};
    static constexpr Vec3 kMiddle{0, 0, 0};
    static constexpr Vec3 kRight{2, 0, 0};
    // After a merge the dragged dancer stands at the tile's centre minus this offset and the
    // tile's own dancer at the centre plus it, so the two do not overlap.
    static constexpr Vec3 kMergeOffset{0.25f, 0, 0.25f};

    // Three platforms in a row: two step dancers and a wave dancer on the right.
    void BuildRow(std::size_t listed = 3) {
        left = AddCell(kLeft, DanceType::StepDance, "Left");
        middle = AddCell(kMiddle, DanceType::StepDance, "Middle");
        right = AddCell(kRight, DanceType::WaveDance, "Right");
        std::vector<Cell> cells{left, middle, right};
        // Cutting the list leaves the tiles and dancers on the board but lowers the number of
        // merges the win needs: three listed need one, one or none listed need zero.
        cells.resize(listed);
        AddMergePlayer(cells);
        StartLevel();
    }
    // Lets the tweens end.
    void Settle() { Frames(40); }
    int ParticlePlays(const Cell& cell) {
        return cell.platform->gameObject().GetComponent<engine::ParticleSystem>()->playCount();
    }

    Cell left{}, middle{}, right{};
};

// The stop on bare ground makes the controller let go of the dancer's own tile, so the next tile
// can be highlighted. Only the target is marked and turns blue for good; the tile the dancer came
// from keeps its colour and stays unmarked.
TEST_F(MergeTest, DropOnAPlatformOfTheSameTypeMergesAndMarksIt) {
    BuildRow();
    PressAt(kLeft);
    ASSERT_EQ(selected, (std::vector<Dancer*>{left.dancer}));
    MoveTo(kBareGround);
    EXPECT_TRUE(Near(Position(*left.dancer), kBareGround)) << "the dancer follows the finger";
    MoveTo(kMiddle);
    EXPECT_EQ(MaterialOf(*middle.platform).color(), Color::Green());

    Release();
    EXPECT_EQ(dropped, (std::vector<Dancer*>{left.dancer}));
    EXPECT_TRUE(middle.platform->IsChangedComplite());
    EXPECT_EQ(middle.platform->OriginColor(), Color::Blue());
    EXPECT_EQ(MaterialOf(*middle.platform).color(), Color::Blue());
    EXPECT_EQ(ParticlePlays(middle), 1);
    EXPECT_FALSE(left.platform->IsChangedComplite());
    EXPECT_EQ(MaterialOf(*left.platform).color(), kTileColor);
    EXPECT_EQ(ParticlePlays(left), 0);
    Settle();
    EXPECT_TRUE(Near(Position(*left.dancer), kMiddle - kMergeOffset));
    EXPECT_TRUE(Near(Position(*middle.dancer), kMiddle + kMergeOffset));
    EXPECT_EQ(AnimatorOf(*left.dancer).speed, 2.0f);
}

// Middle and right hold different dance types, so the tile turns red while hovered and gets its
// own colour back at the release.
TEST_F(MergeTest, DropOnAnotherTypeShowsRedAndSendsTheDancerBack) {
    BuildRow();
    PressAt(kMiddle);
    MoveTo(kBareGround);
    MoveTo(kRight);
    EXPECT_EQ(MaterialOf(*right.platform).color(), Color::Red());
    Release();
    EXPECT_EQ(MaterialOf(*right.platform).color(), kTileColor);
    Settle();
    EXPECT_TRUE(Near(Position(*middle.dancer), kMiddle));
    for (const Cell& cell : {left, middle, right}) {
        EXPECT_FALSE(cell.platform->IsChangedComplite());
    }
    // Runs past the 60 frames a win would take, so zero wins means that none was due, not that it
    // is still pending.
    Frames(70);
    EXPECT_EQ(wins, 0);
}

TEST_F(MergeTest, SlidingStraightOntoATouchingPlatformKeepsTheFirstOne) {
    // Tiles 1.8 wide, 1.8 apart: no bare ground between them.
    constexpr Vec3 kTouching{-1.8f, 0, 0};
    const Cell first = AddCell(kTouching, DanceType::StepDance, "First");
    const Cell second = AddCell(kMiddle, DanceType::StepDance, "Second");
    AddMergePlayer({first, second});
    StartLevel();
    // The first tile ends at x = -0.9, where the second begins, so the finger never leaves a tile
    // and the first stays the current one.
    PressAt(kTouching);
    MoveTo(kMiddle);
    EXPECT_EQ(MaterialOf(*second.platform).color(), kTileColor) << "own platform remembered";
    Release();
    EXPECT_FALSE(second.platform->IsChangedComplite());
    Settle();
    EXPECT_TRUE(Near(Position(*first.dancer), kTouching));
}

// However quick the finger, a drop on a twin merges: the stretch of bare ground it crossed
// within one frame lets its own tile go.
TEST_F(MergeTest, AQuickSlideAcrossTheGapOntoATwinMergesInOneFrame) {
    // Here the tiles stand 2 apart: the left one ends at x = -1.1 and the middle one starts at
    // -0.9, which leaves 0.2 of bare ground on the way.
    BuildRow();
    PressAt(kLeft);
    MoveTo(kMiddle);
    EXPECT_EQ(MaterialOf(*middle.platform).color(), Color::Green());
    Release();
    EXPECT_TRUE(middle.platform->IsChangedComplite());
}

// Sky points hit no ground, so the dancer has no new place to go and stays at its last one, over
// the middle tile. The highlight is dropped all the same, which is why the release there does not
// merge.
TEST_F(MergeTest, OverTheSkyNothingIsPickedTheDancerStaysAndThePlatformIsLetGo) {
    BuildRow();
    PressScreen(kSkyScreenPoint);
    EXPECT_TRUE(selected.empty());
    MoveTo(kLeft);
    ASSERT_EQ(selected, (std::vector<Dancer*>{left.dancer})) << "a sliding finger picks it up";
    MoveTo(kBareGround);
    MoveTo(kMiddle);
    ASSERT_EQ(MaterialOf(*middle.platform).color(), Color::Green());
    MoveScreen(kSkyScreenPoint);
    EXPECT_TRUE(Near(Position(*left.dancer), kMiddle));
    EXPECT_EQ(MaterialOf(*middle.platform).color(), kTileColor);
    Release();
    EXPECT_FALSE(middle.platform->IsChangedComplite());
    Settle();
    EXPECT_TRUE(Near(Position(*left.dancer), kLeft));
}

// A cancel still reports the dancer as dropped, so whoever heard the selection also hears its end.
// The frame after Cancel lets the controller see it, and the dancer must be home again before the
// second drag can pick it up there.
TEST_F(MergeTest, ATouchTheSystemCancelsOverTheTwinIsADropOnNothing) {
    BuildRow();
    PressAt(kLeft);
    MoveTo(kBareGround);
    MoveTo(kMiddle);
    ASSERT_EQ(MaterialOf(*middle.platform).color(), Color::Green());
    input->Cancel();
    Frames(1);
    EXPECT_EQ(dropped, (std::vector<Dancer*>{left.dancer}));
    EXPECT_FALSE(middle.platform->IsChangedComplite()) << "a cancel never merges";
    EXPECT_EQ(MaterialOf(*middle.platform).color(), kTileColor);
    Settle();
    EXPECT_TRUE(Near(Position(*left.dancer), kLeft)) << "the dancer walks back";
    Drag(kLeft, kMiddle);
    EXPECT_TRUE(middle.platform->IsChangedComplite()) << "the next drag merges as usual";
}

TEST_F(MergeTest, AScreenThatCapturesThePointerCancelsTheDragAndTakesEveryTouch) {
    BuildRow();
    PressAt(kLeft);
    MoveTo(kBareGround);
    MoveTo(kMiddle);
    ASSERT_EQ(MaterialOf(*middle.platform).color(), Color::Green());
    world.input().BeginCapture();
    Frames(1);
    EXPECT_EQ(dropped, (std::vector<Dancer*>{left.dancer})) << "cancelled as a drop on nothing";
    EXPECT_EQ(MaterialOf(*middle.platform).color(), kTileColor);
    // Lifts the finger that was down when the capture began, so that the drag below starts with a
    // press of its own.
    Release();
    Settle();
    EXPECT_TRUE(Near(Position(*left.dancer), kLeft));

    Drag(kLeft, kMiddle);
    Settle();
    EXPECT_EQ(selected.size(), 1u) << "nothing is picked under the screen";
    EXPECT_FALSE(middle.platform->IsChangedComplite());
    Frames(70);
    EXPECT_EQ(wins, 0);

    world.input().EndCapture();
    Drag(kLeft, kMiddle);
    EXPECT_TRUE(middle.platform->IsChangedComplite());
    Frames(70);
    EXPECT_EQ(wins, 1);
}

// Both first drags end on the middle tile. The second plays the effect again and raises the speed
// from 2 to 4, but the tile is already marked, so the count stays at one of the two needed until
// the left tile is marked too.
TEST_F(MergeTest, CompletePlatformMergesAgainButCountsOnce) {
    constexpr Vec3 kTop{0, 0, 3};
    left = AddCell(kLeft, DanceType::StepDance, "Left");
    middle = AddCell(kMiddle, DanceType::StepDance, "Middle");
    right = AddCell(kRight, DanceType::StepDance, "Right");
    Cell top = AddCell(kTop, DanceType::StepDance, "Top");
    AddMergePlayer({left, middle, right, top});  // the win needs two marked platforms
    StartLevel();
    Drag(kLeft, kMiddle);
    Drag(kTop, kMiddle);
    EXPECT_TRUE(middle.platform->IsChangedComplite());
    EXPECT_EQ(ParticlePlays(middle), 2);
    EXPECT_EQ(AnimatorOf(*middle.dancer).speed, 4.0f);
    Frames(70);
    EXPECT_EQ(wins, 0) << "one marked platform of four";
    Drag(kRight, kLeft);
    Frames(60);
    EXPECT_EQ(wins, 1);
}

// A platform keeps the dancer it was bound to, wherever that dancer now stands. The drop on the
// left tile therefore matches against the dancer beside the middle one and calls it back to form
// the pair.
TEST_F(MergeTest, DraggedAwayDancerIsStillItsPlatformsDancer) {
    BuildRow();
    Drag(kLeft, kMiddle);
    Settle();
    // The left platform still offers the step dancer that now stands by the middle one.
    Drag(kMiddle + kMergeOffset, kLeft);
    EXPECT_TRUE(left.platform->IsChangedComplite());
    Settle();
    EXPECT_TRUE(Near(Position(*middle.dancer), kLeft - kMergeOffset));
    EXPECT_TRUE(Near(Position(*left.dancer), kLeft + kMergeOffset)) << "pulled back";
}

// With one platform listed the win needs zero merges, so a win check would succeed at once. No win
// after 70 frames shows that the release started no check.
TEST_F(MergeTest, ReleaseWithoutASelectedDancerChangesNothing) {
    BuildRow(1);
    PressAt(kBareGround);
    Release();
    Frames(70);
    EXPECT_TRUE(dropped.empty());
    EXPECT_EQ(wins, 0) << "no win check without a dancer";
}

// The missing dancer is reported once, when the level starts. Hovering and dropping on the tile
// must cope with the null dancer and add no second error.
TEST_F(MergeTest, PlatformWithoutADancerRefusesTheDrop) {
    left = AddCell(kLeft, DanceType::StepDance, "Left");
    Platform& empty = AddPlatform(kMiddle, "Empty");
    AddMergePlayer({left, {&empty, nullptr}});
    StartLevel();
    ASSERT_EQ(Errors(), (std::vector<std::string>{"Platform Empty: no dancer within 1 unit"}));
    PressAt(kLeft);
    MoveTo(kBareGround);
    MoveTo(kMiddle);
    EXPECT_EQ(MaterialOf(empty).color(), Color::Red());
    Release();
    EXPECT_FALSE(empty.IsChangedComplite());
    Settle();
    EXPECT_TRUE(Near(Position(*left.dancer), kLeft));
    EXPECT_EQ(Errors().size(), 1u);
}

class SmallBoardWin : public MergeTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(SmallBoardWin, DropOnOwnPlatformWalksBackAndStillChecksTheWin) {
    BuildRow(GetParam());
    PressAt(kLeft);
    MoveTo(kLeft + Vec3{0.4f, 0, 0.4f});
    EXPECT_EQ(MaterialOf(*left.platform).color(), kTileColor) << "no highlight of its own tile";
    Release();
    EXPECT_FALSE(left.platform->IsChangedComplite());
    Settle();
    EXPECT_TRUE(Near(Position(*left.dancer), kLeft));
    Frames(30);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(log->Count("OnWinLevel"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Lists, SmallBoardWin, ::testing::Values(0u, 1u));

// Nine platforms need 9 / 2 = 4 merges. The pairs are 0-1, 2-3, 4-5 and 6-7, so each drag starts
// from a tile whose dancer has not moved yet.
TEST_F(MergeTest, NinePlatformsAreWonOneSecondAfterTheFourthMerge) {
    std::vector<Cell> cells;
    for (float z : {-3.0f, 0.0f, 3.0f}) {
        for (float x : {-2.0f, 0.0f, 2.0f}) {
            cells.push_back(AddCell({x, 0, z}, DanceType::YmcaDance));
        }
    }
    AddMergePlayer(cells);
    StartLevel();
    auto at = [&](std::size_t i) { return Position(*cells[i].platform); };
    for (std::size_t pair = 0; pair < 3; ++pair) {
        Drag(at(2 * pair), at(2 * pair + 1));
    }
    Frames(70);
    EXPECT_EQ(wins, 0) << "three of nine";

    Drag(at(6), at(7));
    Frames(59);
    EXPECT_EQ(wins, 0);
    Frames(1);
    EXPECT_EQ(wins, 1) << "1 s after the deciding drop";

    // Later drops schedule more calls, but the hub reports the win once.
    Drag(at(8), at(0));
    Frames(70);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(log->Count("OnWinLevel"), 1u);
}

// Three of a kind merged onto one tile read as three: the third dancer stands beside the pair.
TEST_F(MergeTest, AThirdDancerMergedOntoAPairStandsBesideIt) {
    const Cell target = AddCell(kMiddle, DanceType::StepDance, "Target");
    const Cell first = AddCell(kLeft, DanceType::StepDance, "First");
    const Cell second = AddCell(kRight, DanceType::StepDance, "Second");
    AddMergePlayer({target, first, second});
    StartLevel();
    Drag(kLeft, kMiddle);
    Settle();
    Drag(kRight, kMiddle);
    Settle();
    const Vec3 spots[] = {Position(*target.dancer), Position(*first.dancer),
                          Position(*second.dancer)};
    // The tile reaches 0.9 from its centre, which gives the first bound. Two dancers at the usual
    // offsets stand about 0.71 apart, just over the 0.6 that every pair must keep.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_LT(engine::Vec3::Distance(spots[i], kMiddle), 0.9f) << "stays on the tile";
        for (std::size_t j = i + 1; j < 3; ++j) {
            EXPECT_GT(engine::Vec3::Distance(spots[i], spots[j]), 0.6f) << i << " and " << j;
        }
    }
}

}  // namespace
