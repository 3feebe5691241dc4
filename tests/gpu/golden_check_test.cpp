/*
 * Tests the golden image comparison itself by drawing one small square and checking it against a
 * golden picture kept in a temporary folder. The single test walks through the states in order: no
 * golden yet, golden written, equal picture, slight colour change, moved square. Each step relies
 * on the files and the square left by the step before, so the steps cannot be reordered.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world/game_object.hpp"
#include "support/golden.hpp"
#include "support/test_world.hpp"

namespace {

namespace fs = std::filesystem;

// The check itself, on a square that the test moves and recolours, with golden and failure
// folders of its own.
class GoldenCheck : public testing_support::TestWorld {
protected:
    void SetUp() override {
        // The check is driven by the test itself, even in a run that redraws the golden images.
        unsetenv("GG_UPDATE_GOLDEN");
        // A skip ends SetUp here, but TearDown still runs, with folder empty and square null.
        if (std::string problem = testing_support::GoldenContextProblem(); !problem.empty()) {
            GTEST_SKIP() << problem;
        }
        folder = fs::temp_directory_path() /
                 ("groovegrid-golden-check-" + std::to_string(std::random_device{}()));
        LoadBuiltScene("Square", [this](engine::Scene&) {
            auto& canvas = world.CreateObject("Canvas", std::make_unique<engine::RectTransform>());
            canvas.AddComponent<engine::Canvas>();
            auto& object = world.CreateObject("Square", std::make_unique<engine::RectTransform>());
            object.transform().SetParent(&canvas.transform(), false);
            square = &object.AddComponent<engine::Image>();
            square->color = {0.2f, 0.4f, 0.9f, 1};
            // The count of 400 pixels in the test rests on this size of 20 by 20.
            engine::RectTransform& rect = *engine::RectOf(object);
            rect.sizeDelta = {20, 20};
        });
        Frames(1);
    }

    void TearDown() override {
        // The environment outlives the fixture, so the variable is cleared again in case a test
        // body ends early while it is set.
        unsetenv("GG_UPDATE_GOLDEN");
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    testing_support::GoldenOutcome Check() {
        return testing_support::CompareWithGoldenIn(world, folder / "golden", folder / "failures",
                                                    "square", 64, 64);
    }

    // Red pixels of the difference picture, which marks the pixels that differ.
    int RedPixels() const {
        // Loading forces four channels, so the stride of 4 bytes holds whatever the file stores. A
        // picture that cannot be loaded gives -1, which no real count equals.
        int width = 0;
        int height = 0;
        int channels = 0;
        std::unique_ptr<unsigned char, void (*)(void*)> data(
            stbi_load((folder / "failures/square.diff.png").string().c_str(), &width, &height,
                      &channels, 4),
            stbi_image_free);
        if (data == nullptr) {
            return -1;
        }
        int red = 0;
        for (int i = 0; i < width * height; ++i) {
            const unsigned char* p = data.get() + static_cast<std::ptrdiff_t>(i) * 4;
            red += p[0] >= 128 && p[1] == 0 && p[2] == 0 ? 1 : 0;
        }
        return red;
    }

    fs::path folder;
    // Not owned: it points into the scene that SetUp builds in world.
    engine::Image* square = nullptr;
};

TEST_F(GoldenCheck, FailsOnAChangedPictureAndLeavesTheActualAndTheDifference) {
    testing_support::GoldenOutcome missing = Check();
    EXPECT_FALSE(missing.matches);
    EXPECT_NE(std::string(missing.matches.message()).find("GG_UPDATE_GOLDEN=1"), std::string::npos);
    EXPECT_TRUE(fs::exists(folder / "failures/square.actual.png"));

    // With the variable set, the same call writes the golden and reports a match.
    setenv("GG_UPDATE_GOLDEN", "1", 1);
    EXPECT_TRUE(Check().matches);
    unsetenv("GG_UPDATE_GOLDEN");
    ASSERT_TRUE(fs::exists(folder / "golden/square.png"));
    EXPECT_TRUE(Check().matches);
    EXPECT_FALSE(fs::exists(folder / "failures/square.actual.png"))
        << "a match clears old failures";

    // Two levels of 255 lie within what drivers may differ by.
    square->color.g += 2.0f / 255.0f;
    // Green goes from 102 to 104 of 255. The golden keeps the old colour, and the square keeps the
    // new one for the next step.
    EXPECT_TRUE(Check().matches);

    // Moved right by 10 pixels: a 10 by 20 strip appears and another goes.
    engine::RectOf(square->gameObject())->anchoredPosition = {10, 0};
    // The square leaves 10 * 20 = 200 pixels and covers 200 new ones, so 400 of 64 * 64 = 4096
    // differ. The overlap still differs by two levels of green, which the tolerance keeps out of
    // the count.
    testing_support::GoldenOutcome moved = Check();
    EXPECT_FALSE(moved.matches);
    EXPECT_NE(std::string(moved.matches.message()).find("400 of 4096 pixels differ"),
              std::string::npos)
        << moved.matches.message();
    EXPECT_TRUE(fs::exists(folder / "failures/square.actual.png"));
    EXPECT_EQ(RedPixels(), 400);
}

}  // namespace
