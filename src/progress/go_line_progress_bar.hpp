#pragma once

#include "progress/line_progress_bar.hpp"

// A line bar driven by direct calls from the owner that holds it; the finish goes to the bar's
// own OnProgressFinished list.
class GOLineProgressBar : public LineProgressBar, public GameObjectProgressBar {
public:
    ENGINE_TYPE_NAME("GOLineProgressBar")

    void Initialize(float minValue, float maxValue, float currentValue) override {
        Start(minValue, maxValue, currentValue);
    }
    void UpdateCurrentProgress(float currentValue) override { MoveTo(currentValue); }

    static void Reflect(engine::TypeBuilder<GOLineProgressBar>& type);

protected:
    std::string InitializedLine() const override;
    std::string FinishLine(bool decreasing) const override;
    void RaiseFinish() override { OnProgressFinished.Raise(); }
};
