/*
 * Checks that SwipeDrawer turns a detected swipe into a two-point line in front of the main
 * camera. A scripted drag reaches the SwipeDetector, whose event the drawer hears; the drawer then
 * converts both screen positions to world points at its zOffset. The other tests cover a destroyed
 * drawer and a missing main camera.
 */
#include <gtest/gtest.h>

#include "core/swipe_drawer.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/graphics/line_renderer.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Vec3;
using Templates::SwipeDetectorSystem::SwipeDetector;
using Templates::SwipeDetectorSystem::SwipeDrawer;

class SwipeDrawing : public testing_support::TestWorld {
protected:
    engine::Camera* camera = nullptr;

    void SetUp() override {
        engine::GameObject& view = world.CreateObject("Main Camera");
        view.SetTag("MainCamera");
        // The camera stands at height 10 and looks straight down, so a point at distance d lies at
        // y = 10 - d.
        view.transform().SetPosition({0, 10, 0});
        view.transform().SetRotation(engine::Quat::Euler({90, 0, 0}));
        camera = &view.AddComponent<engine::Camera>();
        world.CreateObject("Swipes").AddComponent<SwipeDetector>();
    }
    SwipeDrawer& MakeDrawer() {
        engine::GameObject& object = world.CreateObject("Drawer");
        // The line renderer is added first, so it is already on the object when the drawer is
        // created.
        object.AddComponent<engine::LineRenderer>();
        return object.AddComponent<SwipeDrawer>();
    }
    // The press, move and release each get a frame of their own. The detector reports during the
    // move, and the release then lies at the reported end and adds no second swipe.
    void Drag(engine::Vec2 from, engine::Vec2 to) {
        input->Press(from);
        Frames(1);
        input->Move(to);
        Frames(1);
        input->Release();
        Frames(1);
    }
};

TEST_F(SwipeDrawing, LineJoinsTheLastSwipesEndsAtZOffsetFromTheCamera) {
    SwipeDrawer& drawer = MakeDrawer();
    EXPECT_EQ(drawer.zOffset, 10);
    // The default of 10 would put the line at height 0 under this camera; 4 puts it at 10 - 4 = 6.
    drawer.zOffset = 4;
    engine::LineRenderer& line = *drawer.lineRenderer();
    ASSERT_EQ(&line, drawer.gameObject().GetComponent<engine::LineRenderer>());
    Drag({100, 100}, {100, 300});
    ASSERT_EQ(line.positionCount(), 2);
    EXPECT_EQ(line.GetPosition(0), camera->ScreenToWorldPoint({100, 100, 4}));
    EXPECT_EQ(line.GetPosition(1), camera->ScreenToWorldPoint({100, 300, 4}));
    EXPECT_NEAR(line.GetPosition(0).y, 6, 1e-4f) << "4 units below a downward camera";
    EXPECT_GT(line.GetPosition(1).z, line.GetPosition(0).z) << "an upward swipe runs along +z";
    // The second drag goes left from another place, so both points must change and the count must
    // stay at two.
    Drag({600, 700}, {300, 700});
    ASSERT_EQ(line.positionCount(), 2) << "only the last swipe is drawn";
    EXPECT_EQ(line.GetPosition(0), camera->ScreenToWorldPoint({600, 700, 4}));
    EXPECT_EQ(line.GetPosition(1), camera->ScreenToWorldPoint({300, 700, 4}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SwipeDrawing, DrawerDestroyedBeforeTheDetectorIsNoLongerCalled) {
    SwipeDrawer& drawer = MakeDrawer();
    world.Destroy(drawer.gameObject());
    // Destroyed objects go at the end of a frame, so one must pass before the drag.
    Frames(1);
    Drag({100, 100}, {400, 100});
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SwipeDrawing, SwipeWithoutMainCameraIsReportedAsAnError) {
    SwipeDrawer& drawer = MakeDrawer();
    // The camera itself stays; without its tag it no longer counts as the main one.
    camera->gameObject().SetTag("Untagged");
    Drag({100, 100}, {400, 100});
    // The error stops the detector's raise before it moves its start, so the release repeats it.
    EXPECT_EQ(Errors(), (std::vector<std::string>(2, "SwipeDrawer found no main camera")));
    // The drawer fails before it touches the line, which keeps its zero points.
    EXPECT_EQ(drawer.lineRenderer()->positionCount(), 0);
}

}  // namespace
