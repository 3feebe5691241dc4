/*
 * Turns scripted events into SDL mouse and key events and puts them in SDL's own queue. The
 * constructor sorts the script by time; each PushDue call then walks on from next_, so an event is
 * taken only once. Screen points go through ToWindow first, and held_, lastX_ and lastY_ carry the
 * mouse's state from one event to the next.
 */
#include "platform/desktop/window_script.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/desktop/gl_window.hpp"

namespace platform {

namespace {

// A screen point (pixels of the drawable from the bottom left) in the window's units from the
// top left, as SDL reports the mouse.
SDL_Point ToWindow(engine::Vec2 screen, const GlWindow& window) {
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(window.window(), &windowWidth, &windowHeight);
    const float sx =
        static_cast<float>(windowWidth) / static_cast<float>(std::max(window.width(), 1));
    const float sy =
        static_cast<float>(windowHeight) / static_cast<float>(std::max(window.height(), 1));
    const float height = static_cast<float>(window.height());
    // With a 1600x1200 drawable in an 800x600 window both scales are 0.5, so the point (400, 900)
    // becomes (200, 150): 300 pixels below the top, halved.
    return {static_cast<int>(std::lround(screen.x * sx)),
            static_cast<int>(std::lround((height - screen.y) * sy))};
}

void PushMouse(Uint32 type, SDL_Point at, bool held, const GlWindow& window) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.windowID = SDL_GetWindowID(window.window());
        event.motion.state = held ? SDL_BUTTON_LMASK : 0;
        event.motion.x = at.x;
        event.motion.y = at.y;
    } else {
        event.button.windowID = SDL_GetWindowID(window.window());
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = at.x;
        event.button.y = at.y;
    }
    SDL_PushEvent(&event);
}

bool PushKey(const std::string& name, bool down, const GlWindow& window) {
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) {
        return false;
    }
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(window.window());
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&event);
    return true;
}

}  // namespace

WindowScript::WindowScript(std::vector<Event> events,
                           engine::ScriptedInput::WorldToScreen worldToScreen)
    : events_(std::move(events)), worldToScreen_(std::move(worldToScreen)) {
    // Stable, so events of equal time keep their script order and a press is not overtaken by its
    // own release. Events at time -1 come ahead of those timed from zero on.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
}

std::vector<std::string> WindowScript::PushDue(double realTime, const GlWindow& window) {
    std::vector<std::string> unknown;
    // The margin takes an event whose time the summed frame lengths miss by a rounding error,
    // which would otherwise slip to the next frame.
    while (next_ < events_.size() && events_[next_].time <= realTime + 1e-9) {
        const Event& event = events_[next_++];
        engine::Vec2 screen = event.position;
        if (event.worldPoint && worldToScreen_) {
            // Converted only now that the event is due; a conversion that gives no point falls
            // back to the event's own position.
            screen = worldToScreen_(*event.worldPoint).value_or(screen);
        }
        const SDL_Point at = ToWindow(screen, window);
        switch (event.kind) {
            case Kind::Press:
                // The mouse gets there before its button goes down, as a real one would.
                PushMouse(SDL_MOUSEMOTION, at, held_, window);
                PushMouse(SDL_MOUSEBUTTONDOWN, at, true, window);
                held_ = true;
                lastX_ = at.x;
                lastY_ = at.y;
                break;
            case Kind::Move:
                PushMouse(SDL_MOUSEMOTION, at, held_, window);
                lastX_ = at.x;
                lastY_ = at.y;
                break;
            case Kind::Release:
                // The event's own position is passed over: a script's release may leave it at
                // zero, which ToWindow turns into the bottom-left corner.
                PushMouse(SDL_MOUSEBUTTONUP, {lastX_, lastY_}, false, window);
                held_ = false;
                break;
            case Kind::Cancel:
                // The window plays scripts with the mouse, which the system never takes away.
                break;
            case Kind::KeyDown:
            case Kind::KeyUp:
                if (!PushKey(event.key, event.kind == Kind::KeyDown, window)) {
                    // One entry per event, so an unknown key's press and release list it twice.
                    unknown.push_back(event.key);
                }
                break;
        }
    }
    return unknown;
}

}  // namespace platform
