#include "core/delay_handler.hpp"

#include <cmath>

#include "engine/base/errors.hpp"
#include "engine/base/format.hpp"

namespace Templates {

namespace {

engine::Routine WaitGameTime(float delay, DelayHandler::Action callback) {
    co_await engine::WaitForSeconds(delay);
    if (callback) {
        callback();
    }
}

engine::Routine WaitRealTime(float delay, DelayHandler::Action callback) {
    co_await engine::WaitForSecondsRealtime(delay);
    if (callback) {
        callback();
    }
}

}  // namespace

void DelayHandler::DelayedCallCoroutine(float delay, Action callback) {
    StartRoutine(WaitGameTime(delay, std::move(callback)));
}

void DelayHandler::DelayedCallCoroutineRealtime(float delay, Action callback) {
    StartRoutine(WaitRealTime(delay, std::move(callback)));
}

void DelayHandler::DelayedCallAsync(float delay, Action callback) {
    const double milliseconds = std::round(static_cast<double>(delay) * 1000.0);
    if (!std::isfinite(milliseconds)) {
        throw engine::ArgumentError(
            engine::Format("The delay {0} s is not a finite number of seconds", delay));
    }
    if (milliseconds > static_cast<double>(engine::TimerQueue::kMaxDelayMilliseconds)) {
        throw engine::OutOfRangeError(engine::Format(
            "The delay {0} s is longer than the timer can wait ({1} s)", delay,
            static_cast<double>(engine::TimerQueue::kMaxDelayMilliseconds) / 1000.0));
    }
    engine::World& world = this->world();
    // The call is bound to whatever the callback is bound to, not to this handler: it runs after
    // the handler's scene has gone, but never into a destroyed object.
    world.timers().Schedule(world.time().realTime(), static_cast<std::int64_t>(milliseconds),
                            std::move(callback));
}

}  // namespace Templates
