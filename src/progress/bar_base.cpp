#include "progress/bar_base.hpp"

#include "engine/world/world.hpp"

void BarBase::CheckProgress() {
    if (!values_.FinishDue(world().log(), TypeName())) {
        return;
    }
    world().log().Info(FinishLine(values_.Decrease));
    // The handlers run before the bar counts as finished, so one that starts the bar over is
    // overruled by the finish it is reacting to.
    RaiseFinish();
    values_.Finished = true;
}
