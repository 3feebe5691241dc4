#pragma once

#include <cstdint>

#include "demos/example_bars.hpp"
#include "engine/world/component.hpp"
#include "engine/world/routine.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// A stage bar stepped by key presses: D moves a stage on, A a stage back. Reaching the last stage
// wins, and half a second later a new run of 2 to 9 stages begins.
class StageController : public engine::Component {
public:
    ENGINE_TYPE_NAME("StageController")

    StageController();

    std::int32_t currentStage = 0;
    std::int32_t stageToWin;

    static void Reflect(engine::TypeBuilder<StageController>& type);

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void OnStageBarFinished(OnFinishProgress<ExampleStageBar>);
    void RaiseInitialize();
    void RaiseUpdate();
    engine::Routine Win();

    InitialData<ExampleStageBar> initData;
    UpdateData<ExampleStageBar> updateData;
};
