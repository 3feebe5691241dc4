/*
 * Checks what a route follower, a rocking prop, a camera's depth setting and a pair of labels do
 * as game time passes. The fixture loads an empty scene and builds routes and followers in it; the
 * tests then advance the world by frames or seconds and read back positions, angles and flags.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "presentation/bezier_follower.hpp"
#include "presentation/depth_texture.hpp"
#include "presentation/simple_rot.hpp"
#include "presentation/text_control.hpp"
#include "support/test_world.hpp"

namespace {

using Templates::UI::BezierFollower;

class Presentation : public testing_support::TestWorld {
protected:
    Presentation() {
        LoadBuiltScene("Decor", [](engine::Scene&) {});
    }

    // A route whose four control points lie on a straight line from a to b, at depth z.
    engine::Transform& Route(engine::Vec2 a, engine::Vec2 b, float z = 0) {
        engine::GameObject& route = world.CreateObject("Route");
        // Factors 0, 1/3, 2/3 and 1 space the points evenly, and a cubic Bezier curve with such
        // control points advances evenly too: from x = 0 to 3, half the curve parameter gives x =
        // 1.5.
        for (int i = 0; i < 4; ++i) {
            const float f = static_cast<float>(i) / 3;
            engine::GameObject& point = world.CreateObject("P" + std::to_string(i));
            point.transform().SetParent(&route.transform());
            point.transform().SetPosition({a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, z});
        }
        return route.transform();
    }

    // The object stays inactive until routes and speed are set, so the component never becomes
    // active with empty fields.
    BezierFollower& Follower(std::vector<engine::Ref<engine::Transform>> routes, float speed) {
        engine::GameObject& object = world.CreateObject("Follower");
        object.SetActive(false);
        auto& follower = object.AddComponent<BezierFollower>();
        follower.routes = std::move(routes);
        follower.speed = speed;
        object.SetActive(true);
        return follower;
    }

    // Frames until the follower's route index moves on, in seconds of game time.
    double SecondsOnSegment(const BezierFollower& follower) {
        const std::int32_t route = follower.currentRouteIndex;
        const double start = world.time().gameTime();
        // The limit of 600 frames ends the wait if the index does not change; the time returned is
        // then that of all 600 frames.
        for (int frame = 0; frame < 600 && follower.currentRouteIndex == route; ++frame) {
            Frames(1);
        }
        return world.time().gameTime() - start;
    }
};

TEST_F(Presentation, TheFollowerCoversASegmentInOneSecondOverItsSpeed) {
    for (float speed : {1.0f, 2.0f}) {
        SCOPED_TRACE(speed);
        BezierFollower& follower =
            Follower({&Route({0, 0}, {3, 0}), &Route({3, 0}, {3, 3})}, speed);
        Frames(1);
        EXPECT_NEAR(SecondsOnSegment(follower), 1 / speed, 0.05);
        // Both passes share one world, so the first follower is switched off before the second is
        // made.
        follower.gameObject().SetActive(false);
    }
}

TEST_F(Presentation, TheFollowerGoesRoundItsRoutesInThePlaneOfNoDepth) {
    // At speed 2 a route takes 0.5 s: 0.25 s is the middle of the first, 0.75 s the middle of the
    // second, and 1.25 s falls on the first again.
    BezierFollower& follower = Follower({&Route({0, 0}, {3, 0}, 5), &Route({3, 0}, {3, 3}, 5)}, 2);
    Seconds(0.25);
    const engine::Vec3 halfway = follower.transform().position();
    EXPECT_NEAR(halfway.x, 1.5f, 0.2f);
    EXPECT_EQ(halfway.z, 0) << "the control points' depth is left out";
    Seconds(0.5);
    EXPECT_EQ(follower.currentRouteIndex, 1);
    EXPECT_NEAR(follower.transform().position().x, 3, 0.01f);
    Seconds(0.5);
    EXPECT_EQ(follower.currentRouteIndex, 0) << "after the last route it starts over";
    EXPECT_TRUE(Errors().empty());
}

TEST_F(Presentation, ARouteWithoutFourPointsEndsTheFollowerWhereItStands) {
    engine::GameObject& shortRoute = world.CreateObject("Short");
    BezierFollower& follower = Follower({&shortRoute.transform()}, 1);
    follower.transform().SetPosition({1, 2, 3});
    Seconds(1);
    // One error over a whole second shows that the follower stops instead of failing again in each
    // frame.
    EXPECT_EQ(Errors().size(), 1U);
    EXPECT_EQ(follower.transform().position(), (engine::Vec3{1, 2, 3}));
}

TEST_F(Presentation, SimpleRotRocksTwentyFiveDegreesEitherWay) {
    auto& rot = world.CreateObject("Prop").AddComponent<SimpleRot>();
    rot.transform().SetRotation(engine::Quat::AngleAxis(90, {1, 0, 0}));
    Frames(1);
    // The sine peaks at pi/2 seconds, with a swing of 25 degrees; the loop stops in the first
    // frame at or past it, where the value is still above 24.9.
    while (world.time().gameTime() < std::numbers::pi / 2) {
        Frames(1);
    }
    const float expected = 25 * std::sin(static_cast<float>(world.time().gameTime()));
    EXPECT_GT(expected, 24.9f);
    const engine::Vec3 angles = rot.transform().rotation().EulerAngles();
    EXPECT_NEAR(angles.y, expected, 0.01f);
    EXPECT_NEAR(angles.x, 0, 0.01f) << "the rotation it had is replaced";
}

TEST_F(Presentation, DepthTextureAndTextControlActBeforeTheFirstFrame) {
    engine::GameObject& cameraObject = world.CreateObject("Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    cameraObject.AddComponent<DepthTexture>();
    auto& control = world.CreateObject("Labels").AddComponent<TextControl>();
    control.editorText = &world.CreateObject("Editor label");
    engine::GameObject& play = world.CreateObject("Play label");
    // Starts in the opposite state to the one expected, so the check below shows that the control
    // switched it on.
    play.SetActive(false);
    control.playModeText = &play;
    Frames(1);
    EXPECT_EQ(camera.depthTextureMode, engine::DepthTextureMode::Depth);
    EXPECT_FALSE(control.editorText->activeSelf());
    EXPECT_TRUE(play.activeSelf());
}

}  // namespace
