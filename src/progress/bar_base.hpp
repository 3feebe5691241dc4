#pragma once

#include <string>

#include "engine/world/component.hpp"
#include "progress/progress_bar.hpp"
#include "progress/progress_values.hpp"

// What the line and stage bars share: the range, value and finish state, the finish check, and
// the hooks through which each bar's addressing names it and reports its finish.
class BarBase : public engine::Component, public virtual IProgressBar {
public:
    bool Finished() const override { return values_.Finished; }
    float MinValue() const override { return values_.MinValue; }
    float MaxValue() const override { return values_.MaxValue; }
    float CurrentValue() const override { return values_.CurrentValue; }
    bool Decrease() const override { return values_.Decrease; }
    float CurrentProgress() const override { return values_.Progress(); }
    void CheckProgress() override;

protected:
    // The first line of the initialisation report and the finish line, naming the bar.
    virtual std::string InitializedLine() const = 0;
    virtual std::string FinishLine(bool decreasing) const = 0;
    virtual void RaiseFinish() = 0;
    // Makes both finish lines now, when the bar is set up, so that a finish during play logs
    // without allocating.
    void PrepareFinishLines();

    ProgressValues values_;

private:
    std::string finishLines_[2];
};
