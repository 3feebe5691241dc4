#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

// The world's clocks. Real time advances by each frame's length; game time by that length, capped
// at maximumDeltaTime so that a stall does not run hundreds of physics steps, times the time scale.
class Time {
public:
    double gameTime() const { return gameTime_; }
    double realTime() const { return realTime_; }
    float deltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = std::max(scale, 0.0f); }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = std::max(seconds, 0.0001f); }
    double fixedTime() const { return fixedTime_; }
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    std::uint64_t frameCount() const { return frameCount_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int rate) { targetFrameRate_ = rate; }
    bool inPhysicsStep() const { return inPhysicsStep_; }

    void Advance(double frameSeconds) {
        double real = std::max(frameSeconds, 0.0);
        realTime_ += real;
        unscaledDeltaTime_ = static_cast<float>(real);
        double game = std::min(real, static_cast<double>(maximumDeltaTime_)) * timeScale_;
        gameTime_ += game;
        deltaTime_ = static_cast<float>(game);
        ++frameCount_;
    }

    // Answers whether another physics step fits into the game time reached, and takes it.
    bool TakePhysicsStep() {
        if (fixedTime_ + fixedDeltaTime_ > gameTime_ + 1e-9) {
            return false;
        }
        fixedTime_ += fixedDeltaTime_;
        return true;
    }
    void SetInPhysicsStep(bool inStep) { inPhysicsStep_ = inStep; }

private:
    double gameTime_ = 0;
    double realTime_ = 0;
    double fixedTime_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    float fixedDeltaTime_ = 0.02f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    std::uint64_t frameCount_ = 0;
    int targetFrameRate_ = -1;
    bool inPhysicsStep_ = false;
};

}  // namespace engine
