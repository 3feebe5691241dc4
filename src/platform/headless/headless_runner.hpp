#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/world/world.hpp"

namespace platform {

// Drives a world on a virtual clock: every frame advances real and game time by the same fixed
// length, so a run is the same for the same seed and input script.
class HeadlessRunner {
public:
    explicit HeadlessRunner(engine::World& world, double frameSeconds = 1.0 / 60.0)
        : world_(world), frameSeconds_(frameSeconds) {}

    double frameSeconds() const { return frameSeconds_; }
    void RunFrame() {
        if (beforeFrame_) {
            beforeFrame_(frameSeconds_);
        }
        world_.Step(frameSeconds_);
        if (afterFrame_) {
            afterFrame_();
        }
    }
    // Runs before each frame steps, with the frame's length (a session being recorded).
    void SetBeforeFrame(std::function<void(double)> hook) { beforeFrame_ = std::move(hook); }
    // Runs after each frame has stepped (tests check the world's bookkeeping there).
    void SetAfterFrame(std::function<void()> hook) { afterFrame_ = std::move(hook); }
    void RunFrames(std::int64_t count);
    // Runs whole frames until at least the given time has passed.
    void RunSeconds(double seconds);
    // Runs frames until done answers true; answers false when maxSeconds passed first.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);

private:
    engine::World& world_;
    double frameSeconds_;
    std::function<void(double)> beforeFrame_;
    std::function<void()> afterFrame_;
};

}  // namespace platform
