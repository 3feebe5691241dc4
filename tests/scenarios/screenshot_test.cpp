#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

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

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

// Where the scene's objects appear on a 720x1280 screen, from the program's inspector.
std::map<std::string, ScreenPoint> ScreenPoints(const ProgramRun& inspect) {
    std::map<std::string, ScreenPoint> points;
    const nlohmann::json scene = nlohmann::json::parse(inspect.out);
    for (const auto& object : scene["objects"]) {
        const auto& p = object["screenPosition"];
        points[object["path"].get<std::string>()] = {static_cast<int>(p[0].get<float>()),
                                                     static_cast<int>(p[1].get<float>())};
    }
    return points;
}

// A step dancer is picked up from the lower left cell of the tutorial and held over the lower
// right one. Places on the pictures are measured from where the cells appear, in cell widths, and
// counts are relative where the dancers' looks may change.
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
    auto points = ScreenPoints(
        Program({"inspect", "--scene", "Level_Tutorial", "--data-dir", dataDir.string()}));
    const ScreenPoint target = points.at("Board/Cell 1");
    const ScreenPoint wave = points.at("Board/Cell 2/WaveDance Dancer");
    const int cell = target.x - points.at("Board/Cell 0").x;
    ASSERT_GT(cell, 40);

    // The free part of the target tile, left of the dancer held over it.
    const int tx = target.x - cell / 4;
    const int ty = target.y - cell / 8;
    const int half = cell / 20;
    const int area = (2 * half + 1) * (2 * half + 1);
    EXPECT_EQ(before.Count(tx, ty, half, Green), 0);
    EXPECT_EQ(during.Count(tx, ty, half, Green), area);

    // A wave dancer on the upper left cell loses its strong colour while it is faded.
    const int strongBefore = before.Count(wave.x, wave.y + cell / 3, cell / 3, Saturated);
    EXPECT_GT(strongBefore, area);
    EXPECT_LT(during.Count(wave.x, wave.y + cell / 3, cell / 3, Saturated), strongBefore / 10);
}

// SDL's dummy driver has no GL at all; ctest runs each test in its own process, so the variable
// stays within this one.
TEST_F(Scenario, ScreenshotsWithoutAGlContextFailInOneLine) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        GTEST_SKIP() << "an earlier test of this process chose the video driver";
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ProgramRun run =
        Headless({"--seconds", "1", "--screenshot", (dataDir / "a.png").string(), "--at", "0.5"});
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(run.err.starts_with("groovegrid: cannot render offscreen frames: ")) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dataDir / "a.png"));
}

// A device that takes no bytes is a failed save, not a saved frame.
TEST_F(Scenario, AScreenshotThatCannotBeWrittenFails) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "this machine has no /dev/full";
    }
    ProgramRun run = Headless({"--seconds", "0.5", "--screenshot", "/dev/full", "--at", "0.1"});
    if (run.status == 1 && run.err.find("cannot render offscreen frames") != std::string::npos) {
        GTEST_SKIP() << run.err;
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot write /dev/full"), std::string::npos) << run.err;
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
