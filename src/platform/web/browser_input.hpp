#pragma once

#include <string>
#include <vector>

#include "engine/world/input.hpp"

namespace platform {

// The page's pointer and keyboard as an input source: the first touch (or the mouse) is the
// primary pointer. Events queue between frames; a frame applies at most one press or release, so
// a quick tap still shows as pressed in one frame and released in the next.
class BrowserInput final : public engine::InputSource {
public:
    // Starts listening on the canvas with the given CSS selector (browser build only).
    void Listen(const char* canvasSelector);
    const char* canvas() const { return canvas_; }

    // Positions are in canvas pixels with the origin at the bottom left.
    void Press(engine::Vec2 position) { Queue({Kind::Press, position, {}}); }
    void Move(engine::Vec2 position) { Queue({Kind::Move, position, {}}); }
    void Release() { Queue({Kind::Release, {}, {}}); }
    void KeyDown(std::string key) { Queue({Kind::KeyDown, {}, std::move(key)}); }
    void KeyUp(std::string key) { Queue({Kind::KeyUp, {}, std::move(key)}); }

    void Poll(double realTime, engine::InputState& state) override;

    // The touch that acts as the primary pointer, or -1 when no finger is down.
    int primaryTouch = -1;

private:
    using Kind = engine::InputEventKind;
    struct Event {
        Kind kind;
        engine::Vec2 position;
        std::string key;
    };
    void Queue(Event event) { pending_.push_back(std::move(event)); }

    std::vector<Event> pending_;
    const char* canvas_ = "#canvas";
};

}  // namespace platform
