#pragma once

#include <memory>
#include <stdexcept>
#include <string>

struct SDL_Window;

namespace platform {

// No GL ES 3.0 context could be made (no display, no driver); the message says why in one line.
class NoGlContext : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowSettings {
    int width = 720;
    int height = 1280;
    bool fullscreen = false;
    // Shrinks the window, keeping its proportions, until it fits the display.
    bool fitToDisplay = true;
    std::string title = "Groove Grid";
};

// An SDL window with a current OpenGL ES 3.0 context: a visible, resizable one for play, or a
// hidden one on SDL's offscreen driver (EGL, no display server) for frames that go to files.
class GlWindow {
public:
    // Throws NoGlContext.
    static std::unique_ptr<GlWindow> Open(const WindowSettings& settings);
    // SDL_VIDEODRIVER, when set, chooses the driver instead of the offscreen one. Throws
    // NoGlContext.
    static std::unique_ptr<GlWindow> OpenOffscreen(int width, int height);

    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    // The size of the drawable area in pixels.
    int width() const;
    int height() const;
    // Shows the frame drawn; paced by vsync where the driver offers it.
    void Present();

private:
    GlWindow(SDL_Window* window, void* context) : window_(window), context_(context) {}
    // Makes the context of a new window, or frees the window and throws.
    static std::unique_ptr<GlWindow> Adopt(SDL_Window* window, const char* what);

    SDL_Window* window_;
    void* context_;
};

}  // namespace platform
