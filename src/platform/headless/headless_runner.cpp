/*
 * Steps the world through RunFrame by count, by time or until a condition holds.
 */
#include "platform/headless/headless_runner.hpp"

#include <cmath>

namespace platform {

void HeadlessRunner::RunFrames(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        RunFrame();
    }
}

void HeadlessRunner::RunSeconds(double seconds) {
    // At 1/60 s a frame, 0.1 s is 6 frames; the margin keeps a quotient just over 6 from becoming
    // 7.
    RunFrames(static_cast<std::int64_t>(std::ceil(seconds / frameSeconds_ - 1e-9)));
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    const double start = world_.time().realTime();
    while (!done()) {
        if (world_.time().realTime() - start >= maxSeconds - 1e-9) {
            return false;
        }
        RunFrame();
    }
    return true;
}

}  // namespace platform
