#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/callback.hpp"

namespace engine {

class Log;

// Real-time delayed calls owned by the engine rather than by any scene; due calls run on the main
// thread at the frame's timer step, in deadline order (then in the order they were asked for). A
// call bound to an object that is destroyed meanwhile does nothing when it is due.
class TimerQueue {
public:
    // Room for this many waiting calls is made with the queue, so scheduling in play does not
    // allocate.
    static constexpr std::size_t kReserved = 64;

    explicit TimerQueue(Log& log) : log_(log) { timers_.reserve(kReserved); }

    // The longest delay the queue takes, as a count of milliseconds fits a 32-bit timer.
    static constexpr std::int64_t kMaxDelayMilliseconds = 2147483647;

    // A delay of zero milliseconds or less runs the call at once, inside this call; one beyond
    // kMaxDelayMilliseconds is an OutOfRangeError.
    void Schedule(double nowSeconds, std::int64_t delayMilliseconds, Callback<> call);
    void RunDue(double nowSeconds);
    std::size_t Pending() const { return timers_.size(); }

private:
    struct Timer {
        double deadline;
        std::uint64_t sequence;
        Callback<> call;
    };
    Log& log_;
    std::vector<Timer> timers_;
    std::uint64_t sequence_ = 0;
};

}  // namespace engine
