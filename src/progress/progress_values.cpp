/*
 * Holds the arithmetic of a bar's run: Start loads the range and value, and FinishDue tells
 * whether the value has reached the end it moves toward. FinishDue changes nothing, so its caller
 * has to set Finished after reporting the end, or the next check answers true again.
 */
#include "progress/progress_values.hpp"

#include "engine/base/format.hpp"
#include "engine/base/log.hpp"

void ProgressValues::Start(float minValue, float maxValue, float currentValue) {
    Finished = false;
    MinValue = minValue;
    MaxValue = maxValue;
    CurrentValue = currentValue;
    // A range of 0 to 10 started at 10 has progress 1; counting down puts its finish at 0 instead
    // of at once.
    if (Progress() >= 1) {
        Decrease = true;
    }
}

bool ProgressValues::FinishDue(engine::Log& log, std::string_view owner) const {
    if (Finished) {
        return false;
    }
    if (MinValue > MaxValue) {
        log.Error(engine::Format("MinValue {0} is greater than MaxValue {1} in {2}", MinValue,
                                 MaxValue, owner));
    }
    // Equal bounds divide by zero: 0 to 0 at value 0 gives a NaN, which fails both comparisons
    // below.
    const float progress = Progress();
    return Decrease ? progress <= 0 : progress >= 1;
}

std::string ProgressValues::Report(VisualBehaviour visual, FillDirection direction) const {
    return engine::Format("\n MinValue = {0}, MaxValue = {1}, CurrentValue = {2}.", MinValue,
                          MaxValue, CurrentValue) +
           engine::Format("\n Is this progress decreasing?={0}.", Decrease) +
           engine::Format("\n Visual behaviour == {0}", visual) +
           engine::Format("\n Fill direction == {0}", direction);
}
