#include "platform/desktop/sdl_input.hpp"

#include <SDL2/SDL.h>

#include <algorithm>

namespace platform {

void SdlInput::SetSizes(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight) {
    drawableWidth_ = static_cast<float>(std::max(drawableWidth, 1));
    drawableHeight_ = static_cast<float>(std::max(drawableHeight, 1));
    windowWidth_ = static_cast<float>(std::max(windowWidth, 1));
    windowHeight_ = static_cast<float>(std::max(windowHeight, 1));
}

// Window units grow down from the top left; on a high-density display a unit is several pixels.
engine::Vec2 SdlInput::FromWindow(float x, float y) const {
    return {x * drawableWidth_ / windowWidth_,
            drawableHeight_ - y * drawableHeight_ / windowHeight_};
}

// Touch positions come as shares of the window, 0..1 from the top left.
engine::Vec2 SdlInput::FromTouch(float x, float y) const {
    return {x * drawableWidth_, drawableHeight_ - y * drawableHeight_};
}

std::string SdlInput::KeyName(int keycode) {
    std::string name = SDL_GetKeyName(static_cast<SDL_Keycode>(keycode));
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    }
    return name;
}

// Only the first finger down drives the pointer; others are ignored until it lifts.
bool SdlInput::HandleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    const engine::Vec2 at = FromTouch(finger.x, finger.y);
    if (event.type == SDL_FINGERDOWN) {
        if (fingerDown_) {
            return false;
        }
        fingerDown_ = true;
        primaryFinger_ = finger.fingerId;
        pending_.Push(Kind::Press, at);
        return true;
    }
    if (!fingerDown_ || finger.fingerId != primaryFinger_) {
        return false;
    }
    pending_.Push(Kind::Move, at);
    if (event.type == SDL_FINGERUP) {
        fingerDown_ = false;
        pending_.Push(Kind::Release);
    }
    return true;
}

// SDL 2 reports a touch the system takes away (a call, the app sent to the background, focus
// moved elsewhere) only as the window losing focus: the finger then ends without a release.
bool SdlInput::CancelFinger() {
    if (!fingerDown_) {
        return false;
    }
    fingerDown_ = false;
    pending_.Push(Kind::Cancel);
    return true;
}

bool SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as fingers too; their copies as mouse events would press twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return false;
            }
            pending_.Push(
                event.type == SDL_MOUSEBUTTONDOWN ? Kind::Press : Kind::Release,
                FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return false;
            }
            pending_.Push(Kind::Move, FromWindow(static_cast<float>(event.motion.x),
                                                 static_cast<float>(event.motion.y)));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return HandleFinger(event);
        case SDL_WINDOWEVENT:
            if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) {
                return false;
            }
            return CancelFinger();
        case SDL_APP_WILLENTERBACKGROUND:
            return CancelFinger();
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat != 0) {
                return true;
            }
            pending_.Push(event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, {},
                          KeyName(event.key.keysym.sym));
            return true;
        default:
            return false;
    }
}

void SdlInput::Poll(double, engine::InputState& state) {
    pending_.Drain(state);
}

}  // namespace platform
