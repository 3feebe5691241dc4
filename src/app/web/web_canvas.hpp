#pragma once

#include <functional>

#include "engine/world/screen.hpp"

namespace app::web {

// The page's canvas and its WebGL 2 context. The drawing buffer follows the canvas's CSS size
// times the device pixel ratio, capped so that a 3x phone does not draw 2.25 times the pixels of
// a 2x one for a picture the eye cannot tell apart.
class WebCanvas {
public:
    static constexpr const char* kSelector = "#canvas";

    // Answers false when the browser gives no WebGL 2 context. The test keeps the drawing buffer
    // after each frame so that it can read the picture; play does not pay for that copy.
    bool MakeContext(bool keepDrawingBuffer);

    // Calls lost when the browser takes the context away and restored when it gives it back;
    // the page keeps the right to a restore by refusing the loss's default.
    void WatchContext(std::function<void()> lost, std::function<void()> restored);
    bool lost() const { return lost_; }
    // The browser's context events come in here.
    void ContextChanged(bool isLost);

    // Sizes the drawing buffer; answers the screen in drawing-buffer pixels with the page's
    // safe-area insets, and whether its size changed since the last call.
    bool Fit(engine::Screen& screen) const;
    void SetMaxPixelRatio(double ratio) { maxPixelRatio_ = ratio; }

private:
    std::function<void()> onLost_;
    std::function<void()> onRestored_;
    double maxPixelRatio_ = 2;
    bool lost_ = false;
};

}  // namespace app::web
