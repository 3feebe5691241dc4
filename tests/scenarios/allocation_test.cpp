#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/bot/autoplay_bot.hpp"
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
// How many allocations of a failing frame print their stacks.
constexpr long kStacks = 12;

// The bot's planning is the test's driver, not the game, so its allocations are not counted.
class UncountedBot final : public engine::InputSource {
public:
    UncountedBot(engine::World& world, int levels) : bot_(world, levels) {}
    void Poll(double realTime, engine::InputState& state) override {
        testing_support::UncountedScope uncounted;
        bot_.Poll(realTime, state);
    }
    const app::AutoplayBot& bot() const { return bot_; }

private:
    app::AutoplayBot bot_;
};

struct AllocatingFrame {
    long frame;
    std::string scene;
    std::size_t allocations;
};

struct Session {
    int levelsWon = 0;
    long frames = 0;
    int loads = 0;
    std::vector<AllocatingFrame> allocating;
};

// Plays the shipped levels with the bot and counts, frame by frame, the allocations of every
// frame that does not load a scene or run the start steps of the scene just loaded. With
// stacksFrame, that frame prints the stacks of its first allocations, so a failure names its sites.
// The game is deterministic, so a second session meets the same frame.
Session PlayLevels(const std::filesystem::path& dataDir, int levels, long stacksFrame = -1) {
    std::filesystem::remove_all(dataDir);
    app::Options options;
    options.contentDir = GG_CONTENT_DIR;
    options.dataDir = dataDir;
    Session session;
    engine::World world;
    app::PrepareDataFolder(options.dataDir);
    std::string storeProblem;
    auto store = app::OpenGameStore(options.dataDir, world.log(), storeProblem);
    EXPECT_NE(store, nullptr) << storeProblem;
    app::GameContent content(world, options, std::move(store));
    EXPECT_TRUE(content.ok()) << content.error();
    auto owned = std::make_unique<UncountedBot>(world, levels);
    UncountedBot& bot = *owned;
    world.input().SetSource(std::move(owned));
    content.Start({});
    const long limit = static_cast<long>(levels * 60 / kFrameSeconds);
    bool startingScene = false;
    for (long frame = 0; frame < limit && !bot.bot().finished() && !bot.bot().failure(); ++frame) {
        const engine::Scene* before = &world.activeScene();
        std::size_t count = 0;
        {
            testing_support::AllocationCounter counter(frame == stacksFrame ? kStacks : 0);
            world.Step(kFrameSeconds);
            count = counter.count();
        }
        ++session.frames;
        const bool loaded = &world.activeScene() != before;
        if (loaded) {
            ++session.loads;
        } else if (count > 0 && !startingScene) {
            session.allocating.push_back({frame, world.activeScene().name(), count});
        }
        // The frame after a load runs the new scene's start steps, which belong to its loading.
        startingScene = loaded;
    }
    EXPECT_FALSE(bot.bot().failure().has_value()) << *bot.bot().failure();
    session.levelsWon = bot.bot().levelsWon();
    world.Shutdown();
    return session;
}

// Every shipped level once: picking up, dragging, hovering, dropping, merging, the win, the
// finish panel and its next button, and the frames up to the next scene load.
TEST(WholeGameAllocation, NoFrameOutsideASceneLoadAllocates) {
    const testing_support::TempFolder folder("groovegrid-allocation");
    const auto dataDir = folder.path() / "data";
    constexpr int kLevels = 8;
    Session session = PlayLevels(dataDir, kLevels);
    EXPECT_EQ(session.levelsWon, kLevels);
    EXPECT_GT(session.loads, kLevels);
    if (!session.allocating.empty()) {
        std::string report;
        for (const AllocatingFrame& frame : session.allocating) {
            report += "\n  frame " + std::to_string(frame.frame) + " of " + frame.scene + ": " +
                      std::to_string(frame.allocations) + " allocations";
        }
        PlayLevels(dataDir, kLevels, session.allocating.front().frame);
        ADD_FAILURE() << session.allocating.size() << " of " << session.frames
                      << " frames allocated outside a scene load (stacks of the first one are "
                         "printed above):"
                      << report;
    }
    std::filesystem::remove_all(dataDir);
}

}  // namespace
