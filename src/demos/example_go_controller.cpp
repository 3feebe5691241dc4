/*
 * Drives one referenced bar from the keyboard. Start fills the health and initialises the bar,
 * each frame with a key held changes the health and passes it on, and the bar's finish event comes
 * back to Death, which logs it.
 */
#include "demos/example_go_controller.hpp"

#include <algorithm>

#include "engine/reflection/reflection.hpp"
#include "engine/world/world.hpp"

namespace {

// Value units per second while a key is held.
constexpr float kGoSpeed = 50;

}  // namespace

void ExampleGOController::Death() {
    world().log().Info("<color=yellow> Finish in GO progress bar! </color>");
}

// Each enable adds another entry and disabling removes none, which is why OnDestroy takes out all
// of them at once.
void ExampleGOController::OnEnable() {
    if (ExampleGOProgressBar* bar = exampleBar.Get()) {
        bar->OnProgressFinished.Add<&ExampleGOController::Death>(this);
    }
}

// The bar may outlive the controller, so the controller takes its handlers back when it goes.
void ExampleGOController::OnDestroy() {
    if (ExampleGOProgressBar* bar = exampleBar.Get()) {
        RemoveAll<&ExampleGOController::Death>(bar->OnProgressFinished, this);
    }
}

void ExampleGOController::OnStart() {
    currHP = 100;
    // The range is 0 to 100 and the current value equals the top, so the bar starts full.
    exampleBar->Initialize(0, currHP, currHP);
}

void ExampleGOController::OnUpdate() {
    const engine::Input& input = world().input();
    // Scaled by the frame time, so speed does not depend on frame rate: a frame of 0.02 s gives a
    // step of 1, and a full bar empties in about 2 seconds.
    const float step = kGoSpeed * world().time().deltaTime();
    if (input.GetKey("Z")) {
        currHP -= step;
        exampleBar->UpdateCurrentProgress(currHP);
    }
    if (input.GetKey("C")) {
        currHP += step;
        exampleBar->UpdateCurrentProgress(currHP);
    }
    // The clamp comes after the update, so the bar can see a value just outside the range: from
    // 0.5 a step of 1 sends -0.5, and the next frame starts from 0.
    currHP = std::clamp(currHP, 0.0f, 100.0f);
}

void ExampleGOController::Reflect(engine::TypeBuilder<ExampleGOController>& type) {
    type.Field<&ExampleGOController::exampleBar>("exampleBar");
}
