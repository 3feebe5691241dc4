#pragma once

#include <string>
#include <string_view>

#include "progress/progress_types.hpp"

namespace engine {
class Log;
}

// The range, value and finish state that every bar keeps, with the rules all bars share: a run
// starts over at Start, a bar that starts full counts down for the rest of its life, and the end
// is reported once per run.
class ProgressValues {
public:
    float MinValue = 0;
    float MaxValue = 0;
    float CurrentValue = 0;
    bool Finished = false;
    bool Decrease = false;

    void Start(float minValue, float maxValue, float currentValue);
    float Progress() const { return (CurrentValue - MinValue) / (MaxValue - MinValue); }

    // Checks for the end of a run: logs an inverted range, and answers whether the finish is due
    // now (it is not once reported, and a progress that is not a number never is).
    bool FinishDue(engine::Log& log, std::string_view owner) const;

    // The initialisation report that follows the bar's own first line.
    std::string Report(VisualBehaviour visual, FillDirection direction) const;
};
