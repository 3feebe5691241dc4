#include "core/delay_handler.hpp"

#include <cmath>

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
    engine::World& world = this->world();
    auto milliseconds = static_cast<std::int64_t>(std::llround(static_cast<double>(delay) * 1000.0));
    world.timers().Schedule(world.time().realTime(), milliseconds, [callback = std::move(callback)] {
        if (callback) {
            callback();
        }
    });
}

}  // namespace Templates
