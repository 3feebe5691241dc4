#pragma once

#include <string_view>

#include "engine/world/input.hpp"
#include "engine/world/input_queue.hpp"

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
    void Press(engine::Vec2 position) { pending_.Push(Kind::Press, position); }
    void Move(engine::Vec2 position) { pending_.Push(Kind::Move, position); }
    void Release() { pending_.Push(Kind::Release); }
    void Cancel() { pending_.Push(Kind::Cancel); }
    void KeyDown(std::string_view key) { pending_.Push(Kind::KeyDown, {}, key); }
    void KeyUp(std::string_view key) { pending_.Push(Kind::KeyUp, {}, key); }

    void Poll(double, engine::InputState& state) override { pending_.Drain(state); }

    // The canvas changed size (a rotation, a resize): the pointer's last place on the page is
    // moved into the new screen space at once, so a held dancer stays under the finger rather
    // than waiting for the finger to move (browser build only).
    void FollowResize();
    // Where on the canvas the pointer was last seen, in CSS pixels from the top left.
    void SeenAt(double cssX, double cssY) {
        lastCssX_ = cssX;
        lastCssY_ = cssY;
        seen_ = true;
    }

    // The touch that acts as the primary pointer, or -1 when no finger is down.
    int primaryTouch = -1;

private:
    using Kind = engine::InputEventKind;

    engine::InputQueue pending_;
    const char* canvas_ = "#canvas";
    double lastCssX_ = 0;
    double lastCssY_ = 0;
    bool seen_ = false;
};

}  // namespace platform
