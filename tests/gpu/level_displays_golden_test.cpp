#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/game/game_content.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/prefs/memory_prefs.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"
#include "support/golden.hpp"

namespace {

// The shipped content as the program plays it, with the store of a player who has won the three
// levels before the first boss.
class LevelDisplaysGolden : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("groovegrid-golden-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dataDir);
        options.contentDir = GG_CONTENT_DIR;
        options.dataDir = dataDir;
        options.screenWidth = 360;
        options.screenHeight = 640;
        auto prefs = std::make_unique<engine::MemoryPrefs>();
        prefs->SetInt("CurrentLevelIndex", 3);
        prefs->SetInt("CurrentDisplayLevelNumber", 4);
        prefs->SetInt("UpdateBarProgress", 4);
        content = std::make_unique<app::GameContent>(world, options, std::move(prefs));
        ASSERT_TRUE(content->ok()) << content->error();
    }

    void TearDown() override {
        world.Shutdown();
        content.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    // The canvas of the level, the one holding the strip.
    engine::Transform* LevelCanvas() const {
        for (engine::Canvas* canvas : world.FindObjectsOfType<engine::Canvas>()) {
            if (canvas->transform().Find("Level Strip") != nullptr) {
                return &canvas->transform();
            }
        }
        return nullptr;
    }

    std::filesystem::path dataDir;
    app::Options options;
    engine::World world;
    std::unique_ptr<app::GameContent> content;
};

// The level number at the top and the strip of the group's blocks with the boss mark, alone on
// the screen: the board, the other panels and canvases are put out of the picture so that it
// changes only with these two displays.
TEST_F(LevelDisplaysGolden, AtTheStartOfTheFirstBossLevelShowItsNumberAndTheBossMark) {
    if (std::string problem = testing_support::GoldenContextProblem(); !problem.empty()) {
        GTEST_SKIP() << problem;
    }
    content->Start("Level_Boss_1");
    world.Step(options.dt);
    ASSERT_EQ(world.activeScene().name(), "Level_Boss_1");
    engine::Transform* canvas = LevelCanvas();
    ASSERT_NE(canvas, nullptr);
    for (engine::Canvas* other : world.FindObjectsOfType<engine::Canvas>()) {
        if (&other->transform() != canvas) {
            other->gameObject().SetActive(false);
        }
    }
    for (engine::Transform* child : canvas->children()) {
        const std::string& name = child->gameObject().name();
        child->gameObject().SetActive(name == "Level Number" || name == "Level Strip");
    }
    if (engine::Camera* camera = engine::Camera::main()) {
        camera->gameObject().SetActive(false);
    }
    EXPECT_MATCHES_GOLDEN(world, "level_displays_boss_start", 360, 640);
}

}  // namespace
