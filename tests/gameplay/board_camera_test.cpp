/*
 * Checks that a camera component places its camera so that a board of cells fills the screen as
 * far as it can, for several screen shapes, board sizes and both projections. Build sets up the
 * screen, the board and then the camera; ExpectFramed projects the board's corners and compares
 * their screen box with the band left between two insets. The half extents come from Build's own
 * sums, so the expected size does not depend on the component's result. A last test changes the
 * screen and expects the view to follow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/base/rect.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/world/screen.hpp"
#include "gameplay/board_camera.hpp"
#include "gameplay/grid_placer.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Vec3;

struct FramingCase {
    const char* name;
    int screenWidth;
    int screenHeight;
    int columns;
    int rows;
    bool orthographic;
};

// A board of columns by rows cells 2.2 apart, centred away from the origin, and a camera tilted
// towards it that starts far off.
class BoardFraming : public testing_support::TestWorld,
                     public ::testing::WithParamInterface<FramingCase> {
protected:
    // Away from the origin, so a fit that simply aimed at the origin would fail the centring
    // checks.
    static constexpr Vec3 kBoardCentre{3, 0, -2};
    static constexpr float kSpacing = 2.2f;

    void Build(const FramingCase& c) {
        SetScreen(c.screenWidth, c.screenHeight);
        auto placer = std::make_unique<GridPlacer>();
        // GridSettings is filled with rows first, while FramingCase lists columns first; swapping
        // them would go unnoticed on square boards such as 2 by 2.
        placer->_gridSettings =
            std::make_shared<GridSettings>(GridSettings{c.rows, c.columns, kSpacing, kSpacing});
        auto& board = world.CreateObject("Board");
        board.transform().SetPosition(kBoardCentre);
        board.AddComponent(std::move(placer));

        auto& object = world.CreateObject("Main Camera");
        object.SetTag("MainCamera");
        object.transform().SetPosition({40, 40, 40});
        object.transform().SetLocalEulerAngles({58, 0, 0});
        camera = &object.AddComponent<engine::Camera>();
        // Position, tilt and projection are set before the fit is added, because the parameterised
        // test checks the framing without running a frame in between.
        camera->orthographic = c.orthographic;
        fit = &object.AddComponent<BoardCamera>();
        // With 4 columns this is 0.5 * 4 * 2.2 = 4.4, plus the margin on each side.
        halfX = 0.5f * static_cast<float>(c.columns) * kSpacing + fit->margin;
        halfZ = 0.5f * static_cast<float>(c.rows) * kSpacing + fit->margin;
    }

    void SetScreen(int width, int height) {
        world.Extension<engine::Screen>() = engine::Screen{width, height};
    }

    // The screen box around the board's corners, from the floor up to the dancers' height.
    engine::Rect ScreenBox() const {
        // The limits start far outside the screen, so the first corner replaces all four.
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (float x : {-halfX, halfX}) {
            for (float y : {0.0f, fit->height}) {
                for (float z : {-halfZ, halfZ}) {
                    Vec3 p = camera->WorldToScreenPoint(kBoardCentre + Vec3{x, y, z});
                    // A corner nearer than the near plane would not be drawn, and its projected x
                    // and y would say nothing useful.
                    EXPECT_GT(p.z, camera->nearClipPlane);
                    minX = std::min(minX, p.x);
                    maxX = std::max(maxX, p.x);
                    minY = std::min(minY, p.y);
                    maxY = std::max(maxY, p.y);
                }
            }
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }

    // The board lies inside the screen's band for the board and fills it along one axis.
    void ExpectFramed(int width, int height) const {
        engine::Rect box = ScreenBox();
        const float w = static_cast<float>(width);
        const float h = static_cast<float>(height);
        // The insets are fractions of the screen height: a bottomInset of 0.1 on a height of 1280
        // would put the lower edge at 128.
        const float bandLow = fit->bottomInset * h;
        const float bandHigh = (1 - fit->topInset) * h;
        constexpr float kPixel = 1.0f;
        EXPECT_GE(box.x, -kPixel);
        EXPECT_LE(box.x + box.width, w + kPixel);
        EXPECT_GE(box.y, bandLow - kPixel);
        EXPECT_LE(box.y + box.height, bandHigh + kPixel);
        // Compares the left gap with the right one: on a width of 720, a box from 100 to 620
        // leaves 100 on both sides.
        EXPECT_NEAR(box.x, w - (box.x + box.width), kPixel) << "centred across the screen";
        EXPECT_NEAR(box.y - bandLow, bandHigh - (box.y + box.height), kPixel)
            << "centred in the band";
        // Each edge may be one pixel off, hence two in all: on a width of 720 the box must be
        // wider than 718. Filling one axis is enough, as the other may have room to spare.
        bool fillsWidth = box.width > w - 2 * kPixel;
        bool fillsBand = box.height > bandHigh - bandLow - 2 * kPixel;
        EXPECT_TRUE(fillsWidth || fillsBand) << "no closer view would still show the board";
    }

    engine::Camera* camera = nullptr;
    BoardCamera* fit = nullptr;
    float halfX = 0;
    float halfZ = 0;
};

TEST_P(BoardFraming, ShowsTheWholeBoardAsLargeAsTheScreenAllows) {
    const FramingCase& c = GetParam();
    Build(c);
    ExpectFramed(c.screenWidth, c.screenHeight);
    Vec3 euler = camera->transform().eulerAngles();
    EXPECT_NEAR(euler.x, 58, 1e-3) << "the camera keeps its orientation";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BoardFraming,
    ::testing::Values(FramingCase{"PortraitPhoneSmallBoard", 720, 1280, 2, 2, false},
                      FramingCase{"PortraitPhoneLargeBoard", 720, 1280, 4, 5, false},
                      FramingCase{"TallPhone", 1080, 2400, 3, 4, false},
                      FramingCase{"LandscapeWindow", 1280, 720, 4, 4, false},
                      FramingCase{"WideBoardInLandscape", 1920, 1080, 5, 2, false},
                      FramingCase{"OrthographicPortrait", 720, 1280, 3, 4, true},
                      FramingCase{"OrthographicLandscape", 1280, 720, 3, 4, true}),
    [](const ::testing::TestParamInfo<FramingCase>& param) {
        return std::string(param.param.name);
    });

// Runs once without a parameter, so nothing here may call GetParam; the case goes straight to
// Build.
TEST_F(BoardFraming, FitsAgainWhenTheScreenChangesShape) {
    Build({"Resized", 720, 1280, 3, 4, false});
    Vec3 portrait = camera->transform().position();
    SetScreen(1280, 720);
    Frames(1);
    ExpectFramed(1280, 720);
    // The camera must really have moved, and not just have kept a view that happens to suit both
    // shapes.
    EXPECT_GT(Vec3::Distance(portrait, camera->transform().position()), 0.1f);
}

}  // namespace
