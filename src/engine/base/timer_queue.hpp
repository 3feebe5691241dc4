#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Log;

// Real-time delayed calls owned by the engine rather than by any scene; due calls run on the main
// thread at the frame's timer step, in deadline order (then in the order they were asked for).
class TimerQueue {
public:
    explicit TimerQueue(Log& log) : log_(log) {}

    // A delay of zero milliseconds or less runs the call at once, inside this call.
    void Schedule(double nowSeconds, std::int64_t delayMilliseconds, std::function<void()> call);
    void RunDue(double nowSeconds);
    std::size_t Pending() const { return timers_.size(); }

private:
    struct Timer {
        double deadline;
        std::uint64_t sequence;
        std::function<void()> call;
    };
    Log& log_;
    std::vector<Timer> timers_;
    std::uint64_t sequence_ = 0;
};

}  // namespace engine
