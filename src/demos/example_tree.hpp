#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "demos/example_bars.hpp"

// A tree whose health shows on the health bar class; damage brings it down. A plain class that
// no scene carries: nothing calls its enable and start steps.
class ExampleTree {
public:
    float maxHealth = 0;
    float currentHealth = 0;

    void InitializeHealthBar();
    void ApplyDamage(float amount);

private:
    void Enable();
    void Start();
    void FallDown() {}

    InitialData<HealthExampleTreeProgressBar> healthInitData;
    UpdateData<HealthExampleTreeProgressBar> healthUpdateData;
};

// Counts felled trees on a stage bar and plants a new tree each time one falls. A plain class
// like the tree; it takes its channel handlers back when it goes.
class ExampleTreeController {
public:
    ExampleTreeController() = default;
    ExampleTreeController(const ExampleTreeController&) = delete;
    ExampleTreeController& operator=(const ExampleTreeController&) = delete;
    ~ExampleTreeController();

    std::int32_t felledTreesCountToWin = 0;
    std::int32_t felledTreesCount = 0;

private:
    void Enable();
    void Start();
    void InstantiateNewTree();
    void OnTreeFelled(OnFinishProgress<HealthExampleTreeProgressBar>) { InstantiateNewTree(); }
    void FinishGame() {}

    InitialData<StageExampleTreeProgressBar> stageInitData;
    UpdateData<StageExampleTreeProgressBar> stageUpdateData;
    std::vector<std::unique_ptr<ExampleTree>> trees_;
    bool subscribed_ = false;
};
