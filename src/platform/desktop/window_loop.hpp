#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/world/world.hpp"

namespace platform {

class GlWindow;
class SdlInput;
class WindowScript;

// Plays a world in a window on the real clock: each frame takes the events of the window, steps
// the world by the time since the frame before (the world's frame drawer draws into the window)
// and presents, paced by vsync. Closing the window or Esc ends the run; F3 shows or hides the
// frame-time overlay.
class WindowLoop {
public:
    WindowLoop(engine::World& world, GlWindow& window, SdlInput& input)
        : world_(world), window_(window), input_(input) {}

    // Scripted events pushed into the window as their time comes; a key SDL does not know is
    // handed to the warning function and left out.
    void SetScript(WindowScript* script, std::function<void(const std::string&)> unknownKey);
    // Runs before each frame steps, with the frame's length in seconds.
    void SetBeforeFrame(std::function<void(double)> hook) { beforeFrame_ = std::move(hook); }

    // Asked after each frame: true ends the run (a bot that is done).
    void SetDone(std::function<bool()> done) { done_ = std::move(done); }

    // Runs until the window closes or Esc, or until the given real time or frame count passed.
    void Run(std::optional<double> seconds, std::optional<std::int64_t> frames);

    bool overlayVisible() const { return overlay_; }
    std::int64_t framesRun() const { return frames_; }

private:
    // Takes the window's events; answers false when the run is to end.
    bool PumpEvents();
    void FollowVisibility(std::uint8_t windowEvent);
    void FollowWindowSize();
    void Pace(std::uint64_t frameStart) const;

    engine::World& world_;
    GlWindow& window_;
    SdlInput& input_;
    WindowScript* script_ = nullptr;
    std::function<void(const std::string&)> unknownKey_;
    std::function<void(double)> beforeFrame_;
    std::function<bool()> done_;
    bool overlay_ = false;
    std::int64_t frames_ = 0;
};

}  // namespace platform
