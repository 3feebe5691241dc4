#pragma once

#include "demos/example_bars.hpp"
#include "engine/world/component.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// Two channel-driven line bars fed from the same keys: Q empties both values, E fills them, D and
// A move them up and down. The first bar starts empty and counts up, the second starts full and
// counts down.
class ExampleController : public engine::Component {
public:
    ENGINE_TYPE_NAME("ExampleController")

    ExampleController();

    float progress1 = 0;
    float progress2;

    static void Reflect(engine::TypeBuilder<ExampleController>& type);

    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnFirstFinished(OnFinishProgress<FirstExampleProgressBar>);
    void OnSecondFinished(OnFinishProgress<SecondExampleProgressBar>);

    InitialData<FirstExampleProgressBar> firstInitialData;
    InitialData<SecondExampleProgressBar> secondInitialData;
    UpdateData<FirstExampleProgressBar> firstUpdateData;
    UpdateData<SecondExampleProgressBar> secondUpdateData;
};
