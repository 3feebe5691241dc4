#pragma once

#include <string>

#include "engine/world/input.hpp"
#include "engine/world/input_queue.hpp"

union SDL_Event;

namespace platform {

// The window's mouse, first touch and keyboard as an input source. Events queue between frames;
// a frame applies at most one press or release, so a quick click still shows as pressed in one
// frame and released in the next.
class SdlInput final : public engine::InputSource {
public:
    // The drawable's size in pixels and the window's size in SDL's window units, for turning
    // event positions into screen pixels from the bottom left.
    void SetSizes(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight);
    // Queues what the event means to the game; answers false for events it does not use.
    bool Handle(const SDL_Event& event);

    void Poll(double realTime, engine::InputState& state) override;

    // A key's name as the game's bindings spell it: letters in upper case ("Q"), others as SDL
    // names them ("Escape", "F3", "Left Shift").
    static std::string KeyName(int keycode);

private:
    using Kind = engine::InputEventKind;
    engine::Vec2 FromWindow(float x, float y) const;
    engine::Vec2 FromTouch(float x, float y) const;
    bool HandleFinger(const SDL_Event& event);
    bool CancelFinger();

    engine::InputQueue pending_;
    float drawableWidth_ = 1;
    float drawableHeight_ = 1;
    float windowWidth_ = 1;
    float windowHeight_ = 1;
    // The finger that acts as the primary pointer while it is down.
    long long primaryFinger_ = -1;
    bool fingerDown_ = false;
};

}  // namespace platform
