#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace testing_support {

// How far a drawn picture may stray from its golden image. GL drivers (llvmpipe among them)
// differ in the last bits of blending and in which pixels an edge covers, so a pixel counts as
// the same while no channel differs by more than `channel` levels of 255, and up to `share` of
// the pixels may differ by more.
// It also carries the one drawing switch a picture may ask for: blob shadows in place of the
// shadow map.
struct GoldenTolerance {
    int channel = 10;
    double share = 0.001;
    bool blobShadows = false;
};

// A comparison that was made, or the reason it could not be (no GL ES context on this machine).
struct GoldenOutcome {
    std::string skipped;
    ::testing::AssertionResult matches = ::testing::AssertionSuccess();
};

// Draws the world as it stands, exactly as the game's frames are drawn (the main camera's view,
// then the screen canvases), offscreen at width x height, and compares the picture with the
// golden image tests/gpu/golden/NAME.png. The world's Screen is set to that size first; its
// ContentFolder gives the sprites when it names a folder, else the shipped content does.
//
// A picture that differs writes NAME.actual.png and NAME.diff.png (differing pixels in red) to
// golden-failures/ in the build folder. With GG_UPDATE_GOLDEN=1 in the environment the picture
// becomes the golden image instead; `make golden` does that for every test whose name holds
// "Golden", so name golden tests that way.
GoldenOutcome CompareWithGolden(engine::World& world, std::string_view name, int width, int height,
                                GoldenTolerance tolerance = {});

// The same check against GOLDEN_FOLDER/NAME.png, writing what differs to FAILURE_FOLDER; for tests
// of the check itself.
GoldenOutcome CompareWithGoldenIn(engine::World& world, const std::filesystem::path& goldenFolder,
                                  const std::filesystem::path& failureFolder, std::string_view name,
                                  int width, int height, GoldenTolerance tolerance = {});

// Empty when a GL ES context can be made here, else why not; for tests that would rather skip
// before building a costly scene.
std::string GoldenContextProblem();

}  // namespace testing_support

// The one call a test makes: skips with the reason when no GL ES context can be made, else
// expects the world's picture to match the golden image, e.g.
//   EXPECT_MATCHES_GOLDEN(world, "shop_screen", 180, 320);
//   EXPECT_MATCHES_GOLDEN(world, "gift_panel", 180, 320, {.channel = 16});
#define EXPECT_MATCHES_GOLDEN(world, name, width, height, ...)                             \
    do {                                                                                   \
        ::testing_support::GoldenOutcome gg_golden = ::testing_support::CompareWithGolden( \
            (world), (name), (width), (height)__VA_OPT__(, ) __VA_ARGS__);                 \
        if (!gg_golden.skipped.empty()) {                                                  \
            GTEST_SKIP() << gg_golden.skipped;                                             \
        }                                                                                  \
        EXPECT_TRUE(gg_golden.matches) << "golden image \"" << (name) << "\"";             \
    } while (false)
