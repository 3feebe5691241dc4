#include "platform/desktop/gl_window.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

// The share of the display a fitted window may take, leaving room for panels and title bars.
constexpr float kDisplayShare = 0.9f;

void InitVideo(const char* driver) {
    if (driver != nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw NoGlContext(std::string("no display for a GL window: ") + SDL_GetError());
    }
    // One more hold on the GL library, so that closing the last window does not unload it.
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        throw NoGlContext(std::string("no GL library: ") + SDL_GetError());
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// Scales the size down, proportions kept, to fit the usable part of the display.
void FitToDisplay(int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return;
    }
    float scale =
        std::min({1.0f, static_cast<float>(usable.w) * kDisplayShare / static_cast<float>(width),
                  static_cast<float>(usable.h) * kDisplayShare / static_cast<float>(height)});
    width = std::max(1, static_cast<int>(static_cast<float>(width) * scale));
    height = std::max(1, static_cast<int>(static_cast<float>(height) * scale));
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Open(const WindowSettings& settings) {
    // Without a display server SDL would fall back to a driver that shows nothing, and the game
    // would play unseen; a driver chosen on purpose (SDL_VIDEODRIVER) is taken as it is.
    const bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
    const bool display =
        std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    if (!driverChosen && !display) {
        throw NoGlContext("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    InitVideo(nullptr);
    int width = settings.width;
    int height = settings.height;
    if (settings.fitToDisplay && !settings.fullscreen) {
        FitToDisplay(width, height);
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_DisplayMode desktop;
    if (settings.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Made at the display's size, the window's surface is right even where no window manager
        // resizes it to fullscreen.
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
            width = desktop.w;
            height = desktop.h;
        }
    }
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    auto opened = Adopt(window, "a GL window");
    // Vsync paces the frames; a driver without it leaves the loop to run free.
    SDL_GL_SetSwapInterval(1);
    return opened;
}

std::unique_ptr<GlWindow> GlWindow::OpenOffscreen(int width, int height) {
    InitVideo("offscreen");
    SDL_Window* window =
        SDL_CreateWindow("Groove Grid", 0, 0, std::max(width, 1), std::max(height, 1),
                         SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    auto opened = Adopt(window, "an offscreen GL ES 3.0 context");
    SDL_GL_SetSwapInterval(0);
    return opened;
}

std::unique_ptr<GlWindow> GlWindow::Adopt(SDL_Window* window, const char* what) {
    if (window == nullptr) {
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw NoGlContext(std::string("cannot make ") + what + ": " + reason);
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        std::string reason = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw NoGlContext(std::string("cannot make ") + what + ": " + reason);
    }
    return std::unique_ptr<GlWindow>(new GlWindow(window, context));
}

// The video subsystem and the GL library stay until the process ends: unloading the GL driver
// leaves allocations that leak checkers cannot name, and a later window would load it again.
GlWindow::~GlWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

int GlWindow::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int GlWindow::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void GlWindow::Present() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace platform
