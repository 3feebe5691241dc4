/*
 * Keeps delayed calls in a vector sorted by deadline: scheduling finds the place by binary search,
 * and running takes calls from the front until the first one that is not yet due.
 */
#include "engine/base/timer_queue.hpp"

#include <algorithm>

#include "engine/base/errors.hpp"
#include "engine/base/format.hpp"
#include "engine/base/isolate.hpp"

namespace engine {

void TimerQueue::Schedule(double nowSeconds, std::int64_t delayMilliseconds, Callback<> call) {
    if (delayMilliseconds > kMaxDelayMilliseconds) {
        throw OutOfRangeError(Format("A delay of {0} ms is more than the timer can wait ({1} ms)",
                                     delayMilliseconds, kMaxDelayMilliseconds));
    }
    if (delayMilliseconds <= 0) {
        Isolate(log_, call);
        return;
    }
    Timer timer{nowSeconds + static_cast<double>(delayMilliseconds) / 1000.0, sequence_++,
                std::move(call)};
    // The search lands behind timers of an equal deadline, which keeps those in the order they
    // were scheduled.
    auto at =
        std::upper_bound(timers_.begin(), timers_.end(), timer.deadline,
                         [](double deadline, const Timer& t) { return deadline < t.deadline; });
    timers_.insert(at, std::move(timer));
}

void TimerQueue::RunDue(double nowSeconds) {
    // A call may schedule more calls; those are checked again only once it has returned.
    while (!timers_.empty() && timers_.front().deadline <= nowSeconds + 1e-9) {
        // The call leaves the vector before it runs, because it may schedule others and so move
        // the elements.
        Callback<> call = std::move(timers_.front().call);
        timers_.erase(timers_.begin());
        Isolate(log_, call);
    }
}

}  // namespace engine
