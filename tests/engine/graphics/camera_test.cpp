/*
 * Checks the camera's conversions between screen points, world points and rays, in perspective and
 * orthographic views, and the choice of the main camera. MakeCamera places a tagged camera in the
 * test world. The expected numbers rest on a few conventions: screen y grows upwards, the z of a
 * screen point is its depth along the view, and the screen is 720 by 1280 unless a test changes
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/camera.hpp"
#include "engine/world/screen.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Camera;
using engine::Quat;
using engine::Ray;
using engine::Vec2;
using engine::Vec3;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class Cameras : public testing_support::TestWorld {
protected:
    // The tag is MainCamera unless given, so a camera made here is by default a candidate for
    // Camera::main().
    Camera& MakeCamera(Vec3 position, Vec3 euler, bool orthographic = false,
                       const std::string& tag = "MainCamera") {
        engine::GameObject& object = world.CreateObject("Camera");
        object.SetTag(tag);
        object.transform().SetPosition(position);
        object.transform().SetRotation(Quat::Euler(euler));
        auto& camera = object.AddComponent<Camera>();
        camera.orthographic = orthographic;
        return camera;
    }
};

TEST_F(Cameras, PitchedDownNinetyDegreesLooksDownWithScreenUpAlongWorldForward) {
    for (bool orthographic : {false, true}) {
        // A pitch of 90 degrees turns the view from +z to -y, which leaves world +z pointing up
        // the screen.
        Camera& camera = MakeCamera({0, 10, 0}, {90, 0, 0}, orthographic);
        Ray centre = camera.ScreenPointToRay({360, 640});
        ExpectNear(centre.direction, {0, -1, 0}, 1e-5f, "looks straight down");
        // The near plane is 0.3 ahead of the camera, so the ray starts at height 10 - 0.3 = 9.7.
        ExpectNear(centre.origin, {0, 9.7f, 0}, 1e-5f, "starts on the near plane");
        Vec3 ahead = camera.WorldToScreenPoint({0, 0, 1});
        EXPECT_NEAR(ahead.x, 360, 1e-3f);
        EXPECT_GT(ahead.y, 640) << "world +z is up on the screen";
        EXPECT_NEAR(ahead.z, 10, 1e-4f) << "depth along the view";
        EXPECT_GT(camera.WorldToScreenPoint({1, 0, 0}).x, 360) << "world +x is right";
        // Takes this camera away and lets a frame pass, so the next round begins without it.
        world.Destroy(camera.gameObject());
        Frames(1);
    }
}

TEST_F(Cameras, ScreenToWorldPointSpansTheViewAtTheGivenDepth) {
    world.Extension<engine::Screen>() = {1000, 500};
    Camera& perspective = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_FLOAT_EQ(perspective.aspect(), 2);
    // The default field of view is 60 degrees from bottom to top, and half of it gives the upper
    // edge: 10 * tan(30°) is about 5.77 at depth 10. With an aspect of 2 the left edge lies twice
    // as far out, at about -11.55.
    const float top = 10 * std::tan(30 * 3.14159265f / 180);
    ExpectNear(perspective.ScreenToWorldPoint({500, 500, 10}), {0, top, 10}, 1e-4f, "top edge");
    ExpectNear(perspective.ScreenToWorldPoint({0, 250, 10}), {-2 * top, 0, 10}, 1e-4f, "left");
    perspective.orthographic = true;
    // The default orthographic half height is 5, so the half width is 10 at this aspect. The depth
    // of 3 changes z alone, since the view does not widen with distance.
    ExpectNear(perspective.ScreenToWorldPoint({1000, 0, 3}), {10, -5, 3}, 1e-4f, "ortho corner");
}

TEST_F(Cameras, ScreenPointsRoundTripThroughTheGroundPlane) {
    struct Case {
        bool orthographic;
        Vec3 position;
        Vec3 euler;
    };
    const Case cases[] = {
        {false, {0, 10, 0}, {90, 0, 0}},
        {false, {2, 8, -6}, {55, 20, 0}},
        {true, {0, 10, 0}, {90, 0, 0}},
        {true, {-3, 12, -4}, {60, -30, 0}},
    };
    // The centre, two opposite corners and a point off the axes.
    const Vec2 points[] = {{360, 640}, {0, 0}, {720, 1280}, {100, 900}};
    for (const Case& c : cases) {
        Camera& camera = MakeCamera(c.position, c.euler, c.orthographic);
        for (Vec2 point : points) {
            Ray ray = camera.ScreenPointToRay(point);
            // Must hold before the next line, which divides by direction.y and needs the ground to
            // lie ahead of the ray.
            ASSERT_LT(ray.direction.y, 0) << "every case looks at the ground";
            // Solves origin.y + t * direction.y = 0 for t. Straight down from 9.7 this is -9.7 /
            // -1 = 9.7.
            Vec3 ground = ray.GetPoint(-ray.origin.y / ray.direction.y);
            Vec3 back = camera.WorldToScreenPoint(ground);
            std::string what = (c.orthographic ? "orthographic " : "perspective ") +
                               std::to_string(point.x) + "," + std::to_string(point.y);
            EXPECT_NEAR(back.x, point.x, 0.02f) << what;
            EXPECT_NEAR(back.y, point.y, 0.02f) << what;
            // back also carries the depth in z, which is what lets the screen point lead back to
            // one world point.
            ExpectNear(camera.ScreenToWorldPoint(back), ground, 1e-3f, what + " inverse");
        }
        world.Destroy(camera.gameObject());
        Frames(1);
    }
}

TEST_F(Cameras, MainIsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    MakeCamera({}, {}, false, "Untagged");
    // The cameras are made in the order in which they are considered: a wrong tag, one to be
    // hidden, one to be disabled, the expected one and a valid one that comes too late.
    Camera& hidden = MakeCamera({}, {});
    Camera& disabled = MakeCamera({}, {});
    Camera& chosen = MakeCamera({}, {});
    MakeCamera({}, {});
    hidden.gameObject().SetActive(false);
    disabled.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &chosen);
    // Active again, the earlier camera wins over the chosen one, so the answer follows the present
    // state and is not kept from the last call.
    hidden.gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), &hidden);
}

}  // namespace
