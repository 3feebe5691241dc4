/*
 * Checks the easing curves and then the tween service, mostly on one transform called Dancer. A
 * test starts tweens, steps the world, and compares the pose, the returned id's state and the
 * number of active tweens. Where no ease is passed the quadratic one applies, so half the time
 * means three quarters of the way. Tweens run on game time and step after the components' updates.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/tween.hpp"
#include "support/counting_allocator.hpp"
#include "support/probe.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Ease;
using engine::Quat;
using engine::Tweens;
using engine::Vec3;

// Leaves room for rounding on the way. Where a test wants a target hit exactly it compares with
// EXPECT_EQ instead.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Float precision leaves a few hundredths of a degree in Quat::Angle near zero; q and -q agree.
void ExpectSameRotation(Quat actual, Quat expected) {
    // For unit quaternions this is the cosine of half the angle between them, so the tolerance of
    // 1e-5 lets about half a degree pass.
    float dot = actual.x * expected.x + actual.y * expected.y + actual.z * expected.z +
                actual.w * expected.w;
    EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-5f);
}

TEST(Easing, OutQuadIsQuadraticEaseOutAndLinearIsLinear) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // OutQuad is 1 - (1 - t)^2, which gives 0.75 at t = 0.5. Times outside 0 to 1 are held to the
    // ends: 2 gives 1 and -1 gives 0.
    for (const Case& c :
         {Case{Ease::OutQuad, 0, 0}, Case{Ease::OutQuad, 0.5f, 0.75f}, Case{Ease::OutQuad, 1, 1},
          Case{Ease::OutQuad, 2, 1}, Case{Ease::Linear, 0.25f, 0.25f}, Case{Ease::Linear, -1, 0}}) {
        EXPECT_FLOAT_EQ(engine::EaseValue(c.ease, c.t), c.expected) << c.t;
    }
}

class TweensTest : public testing_support::TestWorld {
protected:
    Tweens& tweens = world.Extension<Tweens>();
    engine::Transform& dancer = world.CreateObject("Dancer").transform();
};

TEST_F(TweensTest, MoveReachesThreeQuartersHalfWayAndEndsOnTarget) {
    dancer.SetPosition({4, 0, 6});
    auto id = tweens.Move(dancer, {8, 0, 2}, 0.5f);
    Seconds(0.25);
    // Three quarters of the way, x is 4 + 4 * 0.75 = 7 and z is 6 - 4 * 0.75 = 3.
    ExpectNear(dancer.position(), {7, 0, 3});
    EXPECT_TRUE(tweens.IsActive(id));
    Seconds(0.25);
    EXPECT_EQ(dancer.position(), (Vec3{8, 0, 2}));
    EXPECT_FALSE(tweens.IsActive(id));
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweensTest, StoppedTimeScaleFreezesTweens) {
    tweens.Move(dancer, {4, 0, 0}, 1);
    Seconds(0.5);
    world.time().SetTimeScale(0);
    Seconds(2);
    // The tween waits at 4 * 0.75 = 3 and stays active, then needs just its remaining half second
    // once time runs again.
    ExpectNear(dancer.position(), {3, 0, 0});
    EXPECT_EQ(tweens.activeCount(), 1);
    world.time().SetTimeScale(1);
    Seconds(0.5);
    ExpectNear(dancer.position(), {4, 0, 0});
}

TEST_F(TweensTest, MoveLocalWorksInTheParentsSpace) {
    engine::Transform& board = world.CreateObject("Board").transform();
    board.SetPosition({10, 0, 0});
    dancer.SetParent(&board, false);
    tweens.MoveLocal(dancer, {0, 0, 2}, 1, Ease::Linear);
    Seconds(1);
    ExpectNear(dancer.localPosition(), {0, 0, 2});
    // The target is local, so the board's x of 10 is added to it in world space.
    ExpectNear(dancer.position(), {10, 0, 2});
}

TEST_F(TweensTest, RotateByFullTurnPassesHalfWayAndEndsWhereItBegan) {
    Quat start = Quat::Euler({30, 0, 0});
    dancer.SetRotation(start);
    // A full turn starts and ends at the same rotation, so blending between the two ends would not
    // move at all. The tween has to follow the angle itself.
    tweens.RotateBy(dancer, {0, 360, 0}, 1, Ease::Linear);
    Seconds(0.5);
    EXPECT_NEAR(Quat::Angle(dancer.rotation(), start), 180.0f, 0.01f);
    // About the world up axis: the tilt is turned around, not spun about the tilted axis.
    ExpectSameRotation(dancer.rotation(), Quat::AngleAxis(180, Vec3::Up()) * start);
    Seconds(0.5);
    ExpectSameRotation(dancer.rotation(), start);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweensTest, MoveAndRotateOnOneTransformBothApply) {
    tweens.Move(dancer, {1, 0, 0}, 0.5f);
    tweens.RotateBy(dancer, {0, 90, 0}, 0.5f);
    // A move and a rotation count as two tweens, and neither replaces the other.
    EXPECT_EQ(tweens.activeCount(), 2);
    Seconds(0.5);
    ExpectNear(dancer.position(), {1, 0, 0});
    ExpectSameRotation(dancer.rotation(), Quat::AngleAxis(90, Vec3::Up()));
}

TEST_F(TweensTest, OfTwoMovesTheLaterOneWins) {
    tweens.Move(dancer, {1, 0, 0}, 0.5f);
    tweens.Move(dancer, {0, 0, 1}, 0.5f);
    Seconds(0.5);
    // Both moves end in the same step, so the result depends on the one started later also writing
    // later.
    ExpectNear(dancer.position(), {0, 0, 1});
}

TEST_F(TweensTest, ZeroDurationCompletesOnTheFirstStep) {
    auto id = tweens.Move(dancer, {2, 0, 0}, 0);
    // The call itself does not move the object. The first step does, even with time stopped, as a
    // zero duration needs no time to pass.
    EXPECT_TRUE(tweens.IsActive(id));
    world.time().SetTimeScale(0);
    Frames(1);
    EXPECT_EQ(dancer.position(), (Vec3{2, 0, 0}));
    EXPECT_FALSE(tweens.IsActive(id));
}

TEST_F(TweensTest, TweenOnDestroyedObjectEnds) {
    tweens.Move(dancer, {5, 0, 0}, 1);
    tweens.RotateBy(dancer, {0, 90, 0}, 1);
    Frames(1);
    world.Destroy(dancer.gameObject());
    // The count drops as soon as the object is destroyed, before a frame runs. The later frames
    // show that no step touches the lost transform.
    EXPECT_EQ(tweens.activeCount(), 0);
    Frames(2);
    EXPECT_EQ(tweens.activeCount(), 0);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TweensTest, KillEndsOneTweenAndKillAllEndsATransformsTweensWhereTheyStand) {
    engine::Transform& other = world.CreateObject("Other").transform();
    auto move = tweens.Move(dancer, {4, 0, 0}, 1);
    auto spin = tweens.RotateBy(dancer, {0, 90, 0}, 1);
    auto elsewhere = tweens.Move(other, {0, 4, 0}, 2);
    // Killed before any frame, so the rotation must still be the identity at the end.
    tweens.Kill(spin);
    EXPECT_FALSE(tweens.IsActive(spin));
    EXPECT_TRUE(tweens.IsActive(move));
    Seconds(0.5);
    Vec3 reached = dancer.position();
    // The dancer stays where it was reached, neither finishing nor going back. The other object's
    // tween lasts 2 s and so is still active after one.
    tweens.KillAll(dancer);
    Seconds(0.5);
    EXPECT_EQ(dancer.position(), reached);
    EXPECT_EQ(dancer.rotation(), Quat::Identity());
    EXPECT_TRUE(tweens.IsActive(elsewhere));
    EXPECT_EQ(tweens.activeCount(), 1);
}

TEST_F(TweensTest, TweensStepAfterTheFramesUpdates) {
    std::vector<float> seen;
    auto& probe = dancer.gameObject().AddComponent<testing_support::Probe>();
    // The update reads the position before the tween steps in the same frame. The first sample
    // predates the tween, the second still reads 0, and the third shows the first of two linear
    // steps, 0.5.
    probe.onUpdate = [&] { seen.push_back(dancer.position().x); };
    Frames(1);
    tweens.Move(dancer, {1, 0, 0}, 2.0f / 60.0f, Ease::Linear);
    Frames(2);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(seen[1], 0.0f);
    EXPECT_NEAR(seen[2], 0.5f, 1e-4f);
}

TEST_F(TweensTest, SteadyStepsAllocateNothing) {
    for (int i = 0; i < 40; ++i) {
        engine::Transform& t = world.CreateObject("Mover").transform();
        // Ten seconds far outlast the 62 frames run here, so all 80 tweens stay active and the
        // counted frames hold steady stepping without starts or ends.
        tweens.Move(t, {1, 2, 3}, 10);
        tweens.RotateBy(t, {0, 720, 0}, 10);
    }
    Frames(2);
    testing_support::AllocationCounter counter;
    Frames(60);
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_EQ(tweens.activeCount(), 80);
}

}  // namespace
