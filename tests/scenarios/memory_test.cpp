#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/game/game_content.hpp"
#include "app/game_store.hpp"
#include "app/options.hpp"
#include "engine/prefs/sqlite_prefs.hpp"
#include "engine/world/world.hpp"
#include "scenario_content.hpp"
#include "support/counting_allocator.hpp"
#include "support/temp_folder.hpp"

namespace {

using scenario::kFrameSeconds;
constexpr int kFramesPerLoad = 5;
constexpr int kRounds = 4;

// The level scenes of the build list: every scene after the preloader up to the first demo.
std::vector<std::string> LevelScenes(const engine::World& world) {
    std::vector<std::string> levels;
    for (int i = 1; i < world.sceneCount(); ++i) {
        const std::string& name = world.sceneName(i);
        if (name.rfind("Level_", 0) == 0) {
            levels.push_back(name);
        }
    }
    return levels;
}

// Loads the shipped levels one after another, as a long session does, and reads the heap after
// each round of all of them: what the game holds must not grow with the loads it has made.
TEST(SessionMemory, TheHeapHoldsNoMoreAfterManyLevelLoadsThanAfterAFew) {
    const testing_support::TempFolder folder("groovegrid-memory");
    const auto dataDir = folder.path() / "data";
    std::filesystem::remove_all(dataDir);
    app::Options options;
    options.contentDir = GG_CONTENT_DIR;
    options.dataDir = dataDir;
    std::vector<std::size_t> afterRound;
    afterRound.reserve(kRounds);
    {
        engine::World world;
        app::PrepareDataFolder(options.dataDir);
        std::string storeProblem;
        auto store = app::OpenGameStore(options.dataDir, world.log(), storeProblem);
        ASSERT_NE(store, nullptr) << storeProblem;
        app::GameContent content(world, options, std::move(store));
        ASSERT_TRUE(content.ok()) << content.error();
        content.Start({});
        const std::vector<std::string> levels = LevelScenes(world);
        ASSERT_GT(levels.size(), 5u);
        for (int round = 0; round < kRounds; ++round) {
            for (const std::string& level : levels) {
                world.LoadScene(level);
                for (int frame = 0; frame < kFramesPerLoad; ++frame) {
                    world.Step(kFrameSeconds);
                }
            }
            afterRound.push_back(testing_support::LiveHeapBytes());
        }
        world.Shutdown();
    }
    std::filesystem::remove_all(dataDir);
    // The first round fills caches and lists to their working size; after it nothing is kept.
    std::string rounds;
    for (std::size_t bytes : afterRound) {
        rounds += " " + std::to_string(bytes);
    }
    EXPECT_EQ(afterRound.back(), afterRound[1]) << "live bytes after each round:" << rounds;
}

}  // namespace
