#pragma once

#include <string>

#include "engine/ui/image.hpp"
#include "engine/world/component.hpp"
#include "engine/world/routine.hpp"
#include "progress/bar_base.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// What both line bars do: the fill amount of one filled image shows the value, optionally
// smoothed on the physics steps. The two bars differ only in how they are addressed, how their
// log lines name them and where they report the finish.
class LineProgressBar : public BarBase {
public:
    // How the finish lines end, by direction.
    static constexpr const char* kFinishedAtMax = " with CurrentProgress() == 1";
    static constexpr const char* kFinishedAtMin = " with CurrentProgress() == 0";

    engine::Ref<engine::Image> progressBarImage;
    ::VisualBehaviour visualBehaviour = ::VisualBehaviour::SameAsActual;
    ::FillDirection fillDirection = ::FillDirection::Original;
    engine::FillMethod fillMethod = engine::FillMethod::Horizontal;
    ::SmoothType smoothType = ::SmoothType::None;
    float smoothDuration = 0;

    ::VisualBehaviour VisualBehaviour() const override { return visualBehaviour; }
    ::FillDirection FillDirection() const override { return fillDirection; }
    ::SmoothType SmoothType() const override { return smoothType; }
    float SmoothDuration() const override { return smoothDuration; }

    // The fill amount the value calls for.
    float CurrentVisualProgress() const;
    void InitializeVisual() override;
    void UpdateVisual() override;

    // The editor-set fields, in their order, for the registration of every concrete line bar.
    template <class Bar>
    static void ReflectFields(engine::TypeBuilder<Bar>& type) {
        type.template Field<&Bar::progressBarImage>("progressBarImage")
            .template Field<&Bar::visualBehaviour>("visualBehaviour")
            .template Field<&Bar::fillDirection>("fillDirection")
            .template Field<&Bar::fillMethod>("fillMethod")
            .template Field<&Bar::smoothType>("smoothType")
            .template Field<&Bar::smoothDuration>("smoothDuration");
    }

protected:
    // Starts a run with the range and value, as both bars' Initialize does.
    void Start(float minValue, float maxValue, float currentValue);
    // Moves to a new value by the bar's smoothing type, as both bars' UpdateCurrentProgress does.
    void MoveTo(float value);

private:
    engine::Image& Image() const;
    engine::Routine SmoothUpdateCurrentProgress(float target);
    engine::Routine SmoothUpdateUI();
    void Smooth(engine::Routine routine);
    float StepSince(double start) const;
    double Now() const;

    engine::RoutineHandle smoothing_{};

    // Made once and reused by every smoothing step, so that steps allocate nothing.
    engine::WaitAwaitable waitForFixedFrame = engine::NextPhysicsStep();
};
