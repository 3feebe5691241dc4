#include "demos/example_controller.hpp"

#include <algorithm>

#include "engine/reflection/reflection.hpp"
#include "engine/world/world.hpp"

namespace {

// Value units per second while a key is held.
constexpr float kSpeed = 50;

}  // namespace

ExampleController::ExampleController() : progress2(100) {}

void ExampleController::OnFirstFinished(OnFinishProgress<FirstExampleProgressBar>) {
    world().log().Info("<color=green> Finish on green progressBar! </color>");
}

void ExampleController::OnSecondFinished(OnFinishProgress<SecondExampleProgressBar>) {
    world().log().Info("<color=red> Finish on red progressBar! </color>");
}

// The finish handlers are added at every enable and stay while the controller lives; the
// channels outlive the scene, so the controller takes them out when it goes.
void ExampleController::OnEnable() {
    FirstExampleProgressBar::OnProgressFinished().Add<&ExampleController::OnFirstFinished>(this);
    SecondExampleProgressBar::OnProgressFinished().Add<&ExampleController::OnSecondFinished>(this);
}

void ExampleController::OnDestroy() {
    RemoveAll<&ExampleController::OnFirstFinished>(FirstExampleProgressBar::OnProgressFinished(),
                                                   this);
    RemoveAll<&ExampleController::OnSecondFinished>(SecondExampleProgressBar::OnProgressFinished(),
                                                    this);
}

void ExampleController::OnStart() {
    firstInitialData = {0, 100, progress1};
    secondInitialData = {0, 100, progress2};
    FirstExampleProgressBar::InitializeProgress().Raise(firstInitialData);
    SecondExampleProgressBar::InitializeProgress().Raise(secondInitialData);
}

void ExampleController::OnUpdate() {
    const engine::Input& input = world().input();
    const float step = kSpeed * world().time().deltaTime();
    if (input.GetKey("Q")) {
        progress1 = progress2 = 0;
    }
    if (input.GetKey("E")) {
        progress1 = progress2 = 100;
    }
    if (input.GetKey("D")) {
        progress1 += step;
        progress2 += step;
    }
    if (input.GetKey("A")) {
        progress1 -= step;
        progress2 -= step;
    }
    firstUpdateData.CurrentValue = progress1;
    secondUpdateData.CurrentValue = progress2;
    FirstExampleProgressBar::UpdateProgress().Raise(firstUpdateData);
    SecondExampleProgressBar::UpdateProgress().Raise(secondUpdateData);
    // The clamp follows the raise, so the bars may see one frame's step beyond the range.
    progress1 = std::clamp(progress1, 0.0f, 100.0f);
    progress2 = std::clamp(progress2, 0.0f, 100.0f);
}

void ExampleController::Reflect(engine::TypeBuilder<ExampleController>& type) {
    type.Field<&ExampleController::progress1>("progress1")
        .Field<&ExampleController::progress2>("progress2");
}
