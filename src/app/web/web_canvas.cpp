#include "app/web/web_canvas.hpp"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace app::web {

namespace {

// One of the page's safe-area insets in CSS pixels (left, right, top, bottom), as the padding of
// its probe element takes them from env(safe-area-inset-*); zero where the browser has none.
// clang-format off
EM_JS(double, gg_safe_area_inset, (int edge), {
    const probe = document.getElementById('safe-area');
    if (!probe) return 0;
    const style = getComputedStyle(probe);
    const sides = [style.paddingLeft, style.paddingRight, style.paddingTop, style.paddingBottom];
    return Math.max(0, parseFloat(sides[edge]) || 0);
});
// clang-format on

// Rounded up, so that the interface keeps clear of every covered pixel.
int Inset(int edge, double ratio) {
    return static_cast<int>(std::ceil(gg_safe_area_inset(edge) * ratio - 1e-6));
}

EM_BOOL OnContextEvent(int type, const void*, void* data) {
    static_cast<WebCanvas*>(data)->ContextChanged(type == EMSCRIPTEN_EVENT_WEBGLCONTEXTLOST);
    // True refuses the default, which is what lets the browser restore the context later.
    return EM_TRUE;
}

}  // namespace

bool WebCanvas::MakeContext(bool keepDrawingBuffer) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.antialias = true;
    attributes.preserveDrawingBuffer = keepDrawingBuffer;
    // The renderer needs nothing beyond WebGL 2 itself, and asking the browser for every
    // extension it has costs most of the context's making.
    attributes.enableExtensionsByDefault = false;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(kSelector, &attributes);
    if (context <= 0) {
        return false;
    }
    emscripten_webgl_make_context_current(context);
    return true;
}

void WebCanvas::WatchContext(std::function<void()> lost, std::function<void()> restored) {
    onLost_ = std::move(lost);
    onRestored_ = std::move(restored);
    emscripten_set_webglcontextlost_callback(kSelector, this, EM_TRUE, OnContextEvent);
    emscripten_set_webglcontextrestored_callback(kSelector, this, EM_TRUE, OnContextEvent);
}

void WebCanvas::ContextChanged(bool isLost) {
    lost_ = isLost;
    if (isLost) {
        onLost_();
    } else {
        onRestored_();
    }
}

bool WebCanvas::Fit(engine::Screen& screen) const {
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size(kSelector, &cssWidth, &cssHeight);
    double ratio = std::min(emscripten_get_device_pixel_ratio(), maxPixelRatio_);
    int width = std::max(1, static_cast<int>(cssWidth * ratio + 0.5));
    int height = std::max(1, static_cast<int>(cssHeight * ratio + 0.5));
    int canvasWidth = 0;
    int canvasHeight = 0;
    emscripten_get_canvas_element_size(kSelector, &canvasWidth, &canvasHeight);
    if (canvasWidth != width || canvasHeight != height) {
        emscripten_set_canvas_element_size(kSelector, width, height);
    }
    bool changed = screen.width != width || screen.height != height;
    screen = {width, height, {Inset(0, ratio), Inset(1, ratio), Inset(2, ratio), Inset(3, ratio)}};
    return changed;
}

}  // namespace app::web
