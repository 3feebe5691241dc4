#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/game/game_content.hpp"
#include "engine/base/log.hpp"
#include "engine/prefs/memory_prefs.hpp"
#include "engine/world/screen.hpp"
#include "engine/world/world.hpp"
#include "gpu/offscreen_target.hpp"
#include "gpu/world_renderer.hpp"
#include "support/golden.hpp"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// The largest shipped level after a second of dancing, drawn at the phone's size: its meshes
// draw instanced and its interface from one atlas in one call, so that the frame stays within a
// phone's call budget.
TEST(DrawCalls, TheLargestLevelDrawsInSixtyCallsOrFewer) {
    if (std::string problem = testing_support::GoldenContextProblem(); !problem.empty()) {
        GTEST_SKIP() << problem;
    }
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() /
        ("groovegrid-draw-calls-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(data);
    app::Options options;
    options.contentDir = GG_CONTENT_DIR;
    options.dataDir = data;
    options.screenWidth = kWidth;
    options.screenHeight = kHeight;
    engine::World world;
    {
        app::GameContent content(world, options, std::make_unique<engine::MemoryPrefs>());
        ASSERT_TRUE(content.ok()) << content.error();
        world.Extension<engine::Screen>() = {kWidth, kHeight};
        content.Start("Level_10");
        for (int i = 0; i < 60; ++i) {
            world.Step(options.dt);
        }
        ASSERT_EQ(world.activeScene().name(), "Level_10");
        engine::Log diagnostics;
        gpu::WorldRenderer renderer(options.contentDir, diagnostics);
        gpu::OffscreenTarget target(kWidth, kHeight);
        target.Bind();
        renderer.Draw(world, kWidth, kHeight);
        EXPECT_LE(renderer.stats().drawCalls, 60);
        EXPECT_EQ(renderer.uiStats().drawCalls, 1);
        EXPECT_GT(renderer.uiStats().triangles, 100);
        // Every dancer and platform is drawn, in far fewer calls than meshes.
        EXPECT_GT(renderer.drawList().items().size(), 200u);
        EXPECT_LT(renderer.drawList().batches().size(), 20u);
        world.Shutdown();
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
}

// Only Mesa's software rasterizers wait for the shadow map before the frame's clear.
TEST(SoftwareRasterizers, AreKnownByTheirRendererName) {
    EXPECT_TRUE(gpu::IsSoftwareRasterizer("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(gpu::IsSoftwareRasterizer("softpipe"));
    EXPECT_FALSE(gpu::IsSoftwareRasterizer("Mali-G78"));
    EXPECT_FALSE(gpu::IsSoftwareRasterizer("ANGLE (NVIDIA, Vulkan 1.3)"));
    EXPECT_FALSE(gpu::IsSoftwareRasterizer(""));
}

}  // namespace
