#pragma once

namespace engine {

// The edges of the screen, in pixels, that a notch, rounded corners or the system's bars cover.
struct ScreenInsets {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// The size of the screen in pixels; screen space has its origin at the bottom left. The game's
// world fills the whole screen, and the interface's canvases keep clear of the insets.
struct Screen {
    int width = 720;
    int height = 1280;
    ScreenInsets insets{};

    // The part of the screen clear of the insets, never less than a pixel each way.
    int safeWidth() const { return Clear(width, insets.left + insets.right); }
    int safeHeight() const { return Clear(height, insets.bottom + insets.top); }

private:
    static int Clear(int size, int covered) { return size - covered > 1 ? size - covered : 1; }
};

}  // namespace engine
