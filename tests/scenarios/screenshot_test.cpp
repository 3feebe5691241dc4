#include <gtest/gtest.h>

#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "scenario.hpp"

namespace scenario {
namespace {

// An RGBA picture read back from a PNG file, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::shared_ptr<unsigned char> pixels;

    static Picture Read(const std::filesystem::path& file) {
        Picture picture;
        int channels = 0;
        unsigned char* data =
            stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 4);
        picture.pixels.reset(data, stbi_image_free);
        return picture;
    }
    bool ok() const { return pixels != nullptr; }
    // Channels 0..1 of the pixel at x, y counted from the bottom left like screen points.
    std::array<float, 3> At(int x, int y) const {
        const unsigned char* p =
            pixels.get() + (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }
    // How many pixels of the square around a screen point pass the test.
    template <class Test>
    int Count(int cx, int cy, int half, Test test) const {
        int count = 0;
        for (int y = cy - half; y <= cy + half; ++y) {
            for (int x = cx - half; x <= cx + half; ++x) {
                count += test(At(x, y)) ? 1 : 0;
            }
        }
        return count;
    }
};

bool Saturated(const std::array<float, 3>& c) {
    return *std::max_element(c.begin(), c.end()) - *std::min_element(c.begin(), c.end()) > 0.45f;
}
bool Green(const std::array<float, 3>& c) {
    return c[1] > 0.7f && c[0] < 0.3f && c[2] < 0.3f;
}
bool Dark(const std::array<float, 3>& c) {
    return c[0] + c[1] + c[2] < 1.2f;
}

// The tutorial board at 720x1280: cells 2.2 units apart, about 70 pixels a unit, centred on the
// screen. Counts are relative where the dancers' looks may change. A step dancer is picked up from
// the lower left cell and held over the lower right one.
TEST_F(Scenario, ScreenshotsOfTheFirstLevelShowTheTargetGreenAndTheOthersFaded) {
    const std::string script =
        "0.5 press w -1.1 -1.1\n0.6 move w 0 -1.1\n0.7 move w 1.1 -1.1\n2.0 release\n";
    const auto pattern = (dataDir / "frame_{t}.png").string();
    ProgramRun run = Headless({"--scene", "Level_Tutorial", "--seconds", "1.5", "--screenshot",
                               pattern, "--at", "0.3", "--at", "1"},
                              script);
    if (run.status == 1 && run.err.find("cannot render offscreen frames") != std::string::npos) {
        GTEST_SKIP() << run.err;
    }
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    Picture before = Picture::Read(dataDir / "frame_0.3.png");
    Picture during = Picture::Read(dataDir / "frame_1.png");
    ASSERT_TRUE(before.ok() && during.ok());
    ASSERT_EQ(during.width, 720);
    ASSERT_EQ(during.height, 1280);

    // The free corner of the target tile, up and left of the dancer held over it.
    constexpr int kTargetX = 394, kTargetY = 605;
    EXPECT_EQ(before.Count(kTargetX, kTargetY, 6, Green), 0);
    EXPECT_EQ(during.Count(kTargetX, kTargetY, 6, Green), 169);

    // A wave dancer on the upper left cell: its strong colour and its shadow go while it is faded.
    constexpr int kWaveX = 283, kWaveY = 717;
    const int strongBefore = before.Count(kWaveX, kWaveY, 40, Saturated);
    EXPECT_GT(strongBefore, 300);
    EXPECT_LT(during.Count(kWaveX, kWaveY, 40, Saturated), strongBefore / 10);
    const int shadowBefore = before.Count(kWaveX + 30, kWaveY - 30, 25, Dark);
    const int shadowDuring = during.Count(kWaveX + 30, kWaveY - 30, 25, Dark);
    EXPECT_GT(shadowBefore, 150);
    EXPECT_LT(shadowDuring, shadowBefore / 4);
}

// SDL's dummy driver has no GL at all; ctest runs each test in its own process, so the variable
// stays within this one.
TEST_F(Scenario, ScreenshotsWithoutAGlContextFailInOneLine) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ProgramRun run =
        Headless({"--seconds", "1", "--screenshot", (dataDir / "a.png").string(), "--at", "0.5"});
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(run.err.starts_with("groovegrid: cannot render offscreen frames: ")) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dataDir / "a.png"));
}

TEST_F(Scenario, ScreenshotOptionsMustPairUp) {
    ProgramRun run =
        Headless({"--screenshot", (dataDir / "a.png").string(), "--at", "1", "--at", "2"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("needs {t}"), std::string::npos) << run.err;
    run = Headless({"--at", "1"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("go together"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace scenario
