/*
 * Drives the stage bar through ExampleStageBar's static events alone. InitializeProgress sends the
 * range and start value, UpdateProgress sends each step, and OnProgressFinished comes back to
 * start the Win routine. That routine waits, draws a new length and initialises the bar again,
 * which closes the loop.
 */
#include "demos/stage_controller.hpp"

#include <algorithm>

#include "engine/reflection/reflection.hpp"
#include "engine/world/world.hpp"

StageController::StageController() : stageToWin(10) {}

// Paired with the removal in OnDisable, so a disabled controller no longer answers the bar.
void StageController::OnEnable() {
    ExampleStageBar::OnProgressFinished().Add<&StageController::OnStageBarFinished>(this);
}

void StageController::OnDisable() {
    ExampleStageBar::OnProgressFinished().Remove<&StageController::OnStageBarFinished>(this);
}

void StageController::OnStageBarFinished(OnFinishProgress<ExampleStageBar>) {
    StartRoutine(Win());
}

void StageController::OnStart() {
    RaiseInitialize();
}

void StageController::RaiseInitialize() {
    // With the constructor's 10 stages and stage 0 this sends {0, 10, 0}.
    initData = {0, static_cast<float>(stageToWin), static_cast<float>(currentStage)};
    ExampleStageBar::InitializeProgress().Raise(initData);
}

void StageController::RaiseUpdate() {
    updateData.CurrentValue = static_cast<float>(currentStage);
    ExampleStageBar::UpdateProgress().Raise(updateData);
}

void StageController::OnUpdate() {
    const engine::Input& input = world().input();
    if (input.GetKeyDown("D")) {
        ++currentStage;
        RaiseUpdate();
    }
    // Tested apart from D, so both keys in one frame raise twice: from stage 3 the bar hears 4,
    // then 3.
    if (input.GetKeyDown("A")) {
        --currentStage;
        RaiseUpdate();
    }
    // After the raise, so a step below the first stage reaches the bar once.
    currentStage = std::clamp(currentStage, 0, stageToWin);
}

engine::Routine StageController::Win() {
    world().log().Info("<color=green> Win! </color>");
    co_await engine::WaitForSeconds(0.5);
    world().log().Info("Random reinitialization stagebar");
    // Both fields must be set before RaiseInitialize, which reads them.
    currentStage = 0;
    stageToWin = world().random().Range(2, 10);
    RaiseInitialize();
}

void StageController::Reflect(engine::TypeBuilder<StageController>& type) {
    type.Field<&StageController::currentStage>("currentStage")
        .Field<&StageController::stageToWin>("stageToWin");
}
