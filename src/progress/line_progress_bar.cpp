#include "progress/line_progress_bar.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/base/errors.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"

float LineProgressBar::CurrentVisualProgress() const {
    const ProgressValues& v = values_;
    if (visualBehaviour == ::VisualBehaviour::InvertedRelativeToActual) {
        return ((v.MaxValue - v.CurrentValue) - v.MinValue) / (v.MaxValue - v.MinValue);
    }
    return v.Progress();
}

engine::Image& LineProgressBar::Image() const {
    engine::Image* image = progressBarImage.Get();
    if (image == nullptr) {
        throw engine::NullReferenceError(gameObject().name() + ": " + std::string(TypeName()) +
                                         ".progressBarImage is not set");
    }
    return *image;
}

void LineProgressBar::InitializeVisual() {
    engine::Image& image = Image();
    image.type = engine::ImageType::Filled;
    image.fillMethod = fillMethod;
    image.fillOrigin = fillDirection == ::FillDirection::Original ? 0 : 1;
}

void LineProgressBar::UpdateVisual() {
    Image().SetFillAmount(CurrentVisualProgress());
}

void LineProgressBar::Start(float minValue, float maxValue, float currentValue) {
    values_.Start(minValue, maxValue, currentValue);
    InitializeVisual();
    world().log().Info(InitializedLine() + values_.Report(visualBehaviour, fillDirection));
    PrepareFinishLines();
    UpdateVisual();
}

void LineProgressBar::MoveTo(float value) {
    switch (smoothType) {
        case ::SmoothType::None:
            values_.CurrentValue = value;
            CheckProgress();
            UpdateVisual();
            break;
        case ::SmoothType::VisuallyOnly:
            values_.CurrentValue = value;
            CheckProgress();
            Smooth(SmoothUpdateUI());
            break;
        case ::SmoothType::ActuallyAndVisually:
            Smooth(SmoothUpdateCurrentProgress(value));
            break;
    }
}

// One smoothing at a time: routines pulling towards different targets would never end.
void LineProgressBar::Smooth(engine::Routine routine) {
    if (smoothing_) {
        StopRoutine(smoothing_);
    }
    smoothing_ = StartRoutine(std::move(routine));
}

// The step of a pass, in the bar's units; a duration that is not positive reaches the target at
// once rather than step by a value that is not a number.
float LineProgressBar::StepSince(double start) const {
    if (!(smoothDuration > 0)) {
        return std::numeric_limits<float>::infinity();
    }
    return static_cast<float>((Now() - start) / smoothDuration);
}

// Inside a physics step the clock of the step is the one that moves.
double LineProgressBar::Now() const {
    const engine::Time& time = world().time();
    return time.inPhysicsStep() ? time.fixedTime() : time.gameTime();
}

// Moves towards a value that lies within the step, or by one step towards it.
static float Approach(float from, float to, float step) {
    if (std::fabs(to - from) <= step) {
        return to;
    }
    return from + (to > from ? step : -step);
}

engine::Routine LineProgressBar::SmoothUpdateCurrentProgress(float target) {
    const double start = Now();
    while (values_.CurrentValue != target) {
        values_.CurrentValue = Approach(values_.CurrentValue, target, StepSince(start));
        CheckProgress();
        UpdateVisual();
        co_await waitForFixedFrame;
    }
}

engine::Routine LineProgressBar::SmoothUpdateUI() {
    const double start = Now();
    // The target is read on every pass, so the fill follows values stored after the start.
    while (Image().fillAmount() != CurrentVisualProgress()) {
        Image().SetFillAmount(
            Approach(Image().fillAmount(), CurrentVisualProgress(), StepSince(start)));
        co_await waitForFixedFrame;
    }
}
