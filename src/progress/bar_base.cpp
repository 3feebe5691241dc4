#include "progress/bar_base.hpp"

#include "engine/world/world.hpp"

void BarBase::CheckProgress() {
    if (!values_.FinishDue(world().log(), TypeName())) {
        return;
    }
    const std::string& line = finishLines_[values_.Decrease ? 1 : 0];
    if (line.empty()) {
        world().log().Info(FinishLine(values_.Decrease));
    } else {
        world().log().Info(line);
    }
    // The handlers run before the bar counts as finished, so one that starts the bar over is
    // overruled by the finish it is reacting to.
    RaiseFinish();
    values_.Finished = true;
}

void BarBase::PrepareFinishLines() {
    finishLines_[0] = FinishLine(false);
    finishLines_[1] = FinishLine(true);
}
