#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/observer.hpp"
#include "levels/level_manager.hpp"
#include "support/test_world.hpp"

namespace levels_testing {

using Templates::LevelManagement::LevelManager;
using Templates::LevelManagement::LevelsQueue;
using Templates::LevelManagement::PlayableLevel;
using Templates::LevelManagement::ScenesLoadType;

// A world whose build list holds one scene per level of a shared queue, each with its own hub and
// level manager; events are raised inside a frame, as the game's buttons raise them.
class LevelWorld : public testing_support::TestWorld {
protected:
    LevelWorld() {
        world.AddFrameHook(engine::FramePhase::BeforeUpdate, [this] {
            if (inFrame_) {
                auto action = std::move(inFrame_);
                inFrame_ = nullptr;
                action();
            }
        });
    }

    std::shared_ptr<LevelsQueue> queue = std::make_shared<LevelsQueue>();
    ScenesLoadType loadType = ScenesLoadType::Linear;
    bool countBonusLevels = false;
    // Extra objects for every level scene, built after the hub and the manager.
    std::function<void()> extraObjects;

    void AddLevels(const std::vector<PlayableLevel>& levels) {
        queue->levels = levels;
        for (const PlayableLevel& level : levels) {
            world.AddScene(level.sceneName, [this](engine::Scene&) { BuildLevelObjects(); });
        }
    }

    void BuildLevelObjects() {
        world.CreateObject("Hub").AddComponent<Templates::Observer>();
        auto& manager = world.CreateObject("Levels").AddComponent<LevelManager>();
        manager.scenesLoadType = loadType;
        manager.levelsQueue = queue;
        manager.countBonusLevels = countBonusLevels;
        if (extraObjects) {
            extraObjects();
        }
    }

    // Runs one frame with the action at its start; a scene load it asks for happens at the end.
    void InFrame(std::function<void()> action) {
        inFrame_ = std::move(action);
        Frames(1);
    }
    void Next() {
        InFrame([] { Templates::Observer::Instance().OnLoadNextScene.Raise(); });
    }
    void Restart() {
        InFrame([] { Templates::Observer::Instance().OnRestartScene.Raise(); });
    }

    // The level indices reached by a run of nexts, the starting one first.
    std::vector<int> IndexRun(int nexts) {
        std::vector<int> run{LevelManager::Instance().CurrentLevelIndex()};
        for (int i = 0; i < nexts; ++i) {
            Next();
            run.push_back(LevelManager::Instance().CurrentLevelIndex());
            EXPECT_EQ(world.activeScene().name(),
                      queue->levels.at(static_cast<std::size_t>(run.back())).sceneName);
        }
        return run;
    }

private:
    std::function<void()> inFrame_;
};

}  // namespace levels_testing
