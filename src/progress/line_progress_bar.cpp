#include "progress/line_progress_bar.hpp"

#include <cmath>

#include "engine/base/errors.hpp"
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
            StartRoutine(SmoothUpdateUI());
            break;
        case ::SmoothType::ActuallyAndVisually:
            StartRoutine(SmoothUpdateCurrentProgress(value));
            break;
    }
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
        const auto step = static_cast<float>((Now() - start) / smoothDuration);
        values_.CurrentValue = Approach(values_.CurrentValue, target, step);
        CheckProgress();
        UpdateVisual();
        co_await waitForFixedFrame;
    }
}

engine::Routine LineProgressBar::SmoothUpdateUI() {
    const double start = Now();
    // The target is read on every pass, so the fill follows values stored after the start.
    while (Image().fillAmount() != CurrentVisualProgress()) {
        const auto step = static_cast<float>((Now() - start) / smoothDuration);
        Image().SetFillAmount(Approach(Image().fillAmount(), CurrentVisualProgress(), step));
        co_await waitForFixedFrame;
    }
}
