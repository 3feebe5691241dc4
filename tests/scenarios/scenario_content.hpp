#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game/game_content.hpp"
#include "app/options.hpp"
#include "engine/world/world.hpp"

namespace scenario {

// One frame of the game's 60 Hz clock.
inline constexpr double kFrameSeconds = 1.0 / 60.0;

// The names of the shipped level scenes, in build order.
std::vector<std::string> LevelScenes();

// The shipped game in this process, on an in-memory store: its content is loaded once and any
// number of its scenes are walked in one test.
class ShippedGame : public ::testing::Test {
protected:
    void TearDown() override;
    // Loads the scene and runs its first two frames, so that its platforms hold their dancers.
    void Play(const std::string& scene);

    engine::World world;
    app::Options options;
    std::unique_ptr<app::GameContent> content;
};

}  // namespace scenario
