#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/graphics/texture_file.hpp"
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

// A deuteranope sees colours as this matrix maps linear RGB (Machado, Oliveira and Fernandes
// 2009, full severity): pure green and pure red both come out yellowish.
constexpr float kDeuteranopia[3][3] = {{0.367322f, 0.860646f, -0.227968f},
                                       {0.280085f, 0.672501f, 0.047413f},
                                       {-0.011820f, 0.042940f, 0.968881f}};

float ToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float ToGamma(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

// The picture as a deuteranope sees it, written beside the test for a look by eye.
Picture SimulateDeuteranopia(const Picture& picture, const std::filesystem::path& copy) {
    const std::size_t count = static_cast<std::size_t>(picture.width) * picture.height;
    auto* pixels = static_cast<unsigned char*>(std::malloc(count * 4));
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* from = picture.pixels.get() + i * 4;
        float linear[3];
        for (int c = 0; c < 3; ++c) {
            linear[c] = ToLinear(from[c] / 255.0f);
        }
        for (int c = 0; c < 3; ++c) {
            const float seen = kDeuteranopia[c][0] * linear[0] + kDeuteranopia[c][1] * linear[1] +
                               kDeuteranopia[c][2] * linear[2];
            pixels[i * 4 + c] = static_cast<unsigned char>(std::lround(ToGamma(seen) * 255));
        }
        pixels[i * 4 + 3] = 255;
    }
    Picture seen{picture.width, picture.height, std::shared_ptr<unsigned char>(pixels, std::free)};
    engine::WritePng(copy, seen.width, seen.height, {pixels, count * 4});
    return seen;
}

bool White(const std::array<float, 3>& c) {
    return *std::min_element(c.begin(), c.end()) > 0.85f;
}

// The step dancer is held over the other step dancer's cell, then over a wave dancer's cell.
// Seen without the red-green difference, the target still says yes by a frame round the tile
// and no by a cross over it.
TEST_F(Scenario, AHoverSeenWithDeuteranopiaStillTellsAMatchFromAMismatchByShape) {
    const std::string script =
        "0.5 press w -1.1 -1.1\n0.6 move w 0 -1.1\n0.7 move w 1.1 -1.1\n"
        "1.2 move w 1.1 0\n1.3 move w 1.1 1.1\n2.5 release\n";
    const auto pattern = (dataDir / "frame_{t}.png").string();
    ProgramRun run = Headless({"--scene", "Level_Tutorial", "--seconds", "2.2", "--screenshot",
                               pattern, "--at", "1", "--at", "2"},
                              script);
    if (run.status == 1 && run.err.find("cannot render offscreen frames") != std::string::npos) {
        GTEST_SKIP() << run.err;
    }
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const Picture frames[2] = {Picture::Read(dataDir / "frame_1.png"),
                               Picture::Read(dataDir / "frame_2.png")};
    ASSERT_TRUE(frames[0].ok() && frames[1].ok());
    const Picture match = SimulateDeuteranopia(frames[0], "deuteranopia_match.png");
    const Picture mismatch = SimulateDeuteranopia(frames[1], "deuteranopia_mismatch.png");
    auto points = ScreenPoints(
        Program({"inspect", "--scene", "Level_Tutorial", "--data-dir", dataDir.string()}));
    // Places on a tile in its own widths: its left edge, and a quarter of the way to its near
    // left corner, where one arm of the cross lies.
    auto edge = [&](const std::string& cell, const std::string& left) {
        const ScreenPoint at = points.at(cell);
        return ScreenPoint{at.x - (at.x - points.at(left).x) * 445 / 1000, at.y};
    };
    const int rowSpacing = points.at("Board/Cell 3").y - points.at("Board/Cell 1").y;
    auto arm = [&](const std::string& cell, const std::string& left) {
        const ScreenPoint at = points.at(cell);
        return ScreenPoint{at.x - (at.x - points.at(left).x) * 227 / 1000,
                           at.y - rowSpacing * 227 / 1000};
    };
    const ScreenPoint matchEdge = edge("Board/Cell 1", "Board/Cell 0");
    const ScreenPoint matchArm = arm("Board/Cell 1", "Board/Cell 0");
    const ScreenPoint mismatchEdge = edge("Board/Cell 3", "Board/Cell 2");
    const ScreenPoint mismatchArm = arm("Board/Cell 3", "Board/Cell 2");
    const int half = 3;
    EXPECT_GT(match.Count(matchEdge.x, matchEdge.y, half, White), 0);
    EXPECT_EQ(mismatch.Count(mismatchEdge.x, mismatchEdge.y, half, White), 0);
    EXPECT_GT(mismatch.Count(mismatchArm.x, mismatchArm.y, half, White), 0);
    EXPECT_EQ(match.Count(matchArm.x, matchArm.y, half, White), 0);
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
