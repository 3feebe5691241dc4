#include <emscripten/html5.h>

#include <cctype>
#include <string>

#include "platform/web/browser_input.hpp"

namespace platform {

namespace {

// Canvas pixels per CSS pixel, and the canvas height, for turning event positions into the
// engine's screen space (origin at the bottom left).
engine::Vec2 ToScreen(const char* canvas, double cssX, double cssY) {
    double cssWidth = 1;
    double cssHeight = 1;
    emscripten_get_element_css_size(canvas, &cssWidth, &cssHeight);
    int width = 1;
    int height = 1;
    emscripten_get_canvas_element_size(canvas, &width, &height);
    double sx = cssWidth > 0 ? width / cssWidth : 1;
    double sy = cssHeight > 0 ? height / cssHeight : 1;
    return {static_cast<float>(cssX * sx), static_cast<float>(height - cssY * sy)};
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    auto& input = *static_cast<BrowserInput*>(data);
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) {
        return EM_FALSE;
    }
    auto at = ToScreen(input.canvas(), event->targetX, event->targetY);
    input.SeenAt(event->targetX, event->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        input.Press(at);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        input.Move(at);
    } else {
        input.Release();
    }
    return EM_TRUE;
}

// Only the first finger drives the pointer; others are ignored until it lifts.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    auto& input = *static_cast<BrowserInput*>(data);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) {
            continue;
        }
        auto at = ToScreen(input.canvas(), touch.targetX, touch.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && input.primaryTouch < 0) {
            input.primaryTouch = touch.identifier;
            input.SeenAt(touch.targetX, touch.targetY);
            input.Press(at);
        } else if (touch.identifier == input.primaryTouch) {
            input.SeenAt(touch.targetX, touch.targetY);
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                input.Move(at);
            } else if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
                input.Move(at);
                input.Release();
                input.primaryTouch = -1;
            } else if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
                // The system took the touch (a call, a notification pull, palm rejection): the
                // drag ends where it is, dropped on nothing.
                input.Cancel();
                input.primaryTouch = -1;
            }
        }
    }
    // A cancel cannot be refused; asking the browser to would only earn a console error.
    return type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? EM_FALSE : EM_TRUE;
}

// Letters arrive as upper case, the names the game's key bindings use.
std::string KeyName(const char* key) {
    std::string name(key);
    if (name.size() == 1) {
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    }
    return name;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* data) {
    auto& input = *static_cast<BrowserInput*>(data);
    if (event->repeat) {
        return EM_TRUE;
    }
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
        input.KeyDown(KeyName(event->key));
    } else {
        input.KeyUp(KeyName(event->key));
    }
    return EM_FALSE;
}

}  // namespace

void BrowserInput::FollowResize() {
    if (seen_) {
        Move(ToScreen(canvas_, lastCssX_, lastCssY_));
    }
}

void BrowserInput::Listen(const char* canvasSelector) {
    canvas_ = canvasSelector;
    emscripten_set_mousedown_callback(canvasSelector, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(canvasSelector, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvasSelector, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvasSelector, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvasSelector, this, EM_TRUE, OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
}

}  // namespace platform
