/*
 * Runs frames on the real clock until a limit, a closing event or the done function ends them.
 * Each pass of Run refreshes the sizes, lets the script push its due events into SDL's queue,
 * drains that queue in PumpEvents, steps the world and presents. The order matters: a scripted
 * event is pushed before the drain, so the frame that finds it due also handles it.
 */
#include "platform/desktop/window_loop.hpp"

#include <SDL2/SDL.h>

#include "engine/audio/audio.hpp"
#include "engine/world/screen.hpp"
#include "platform/desktop/gl_window.hpp"
#include "platform/desktop/sdl_input.hpp"
#include "platform/desktop/window_script.hpp"

namespace platform {

namespace {

constexpr double kFirstFrame = 1.0 / 60.0;
// A frame shorter than this was not held back by vsync (a virtual display, a driver without
// it), so the loop waits out a 60 Hz frame itself rather than spin.
constexpr double kUnpacedFrame = 0.004;
constexpr double kPacedFrame = 1.0 / 60.0;

double Seconds(std::uint64_t ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

// The script is not owned and must outlive its use by Run. unknownKey is called without a check,
// so a script needs a callable one.
void WindowLoop::SetScript(WindowScript* script,
                           std::function<void(const std::string&)> unknownKey) {
    script_ = script;
    unknownKey_ = std::move(unknownKey);
}

void WindowLoop::FollowWindowSize() {
    // Both start at 1 because SDL_GetWindowSize leaves them untouched when the SDL library is not
    // loaded.
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(window_.window(), &windowWidth, &windowHeight);
    const int width = window_.width();
    const int height = window_.height();
    input_.SetSizes(width, height, windowWidth, windowHeight);
    world_.Extension<engine::Screen>() = {std::max(width, 1), std::max(height, 1)};
}

// The sound stops while the window is hidden or minimised and comes back with it.
void WindowLoop::FollowVisibility(std::uint8_t windowEvent) {
    engine::Audio& audio = world_.Extension<engine::Audio>();
    if (windowEvent == SDL_WINDOWEVENT_HIDDEN || windowEvent == SDL_WINDOWEVENT_MINIMIZED) {
        audio.SetHidden(true);
    } else if (windowEvent == SDL_WINDOWEVENT_SHOWN || windowEvent == SDL_WINDOWEVENT_RESTORED ||
               windowEvent == SDL_WINDOWEVENT_EXPOSED) {
        audio.SetHidden(false);
    }
}

bool WindowLoop::PumpEvents() {
    bool running = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            running = false;
        } else if (event.type == SDL_WINDOWEVENT) {
            FollowVisibility(event.window.event);
            input_.Handle(event);
        } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) {
            running = false;
        } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F3) {
            // A held key sends repeated key-downs; only the first flips the overlay, or it would
            // flicker.
            overlay_ = event.key.repeat != 0 ? overlay_ : !overlay_;
        } else if (!(event.type == SDL_KEYUP &&
                     (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_F3))) {
            input_.Handle(event);
        }
    }
    return running;
}

void WindowLoop::Pace(std::uint64_t frameStart) const {
    const double spent = Seconds(SDL_GetPerformanceCounter() - frameStart);
    if (spent < kUnpacedFrame) {
        // For a frame that took 1 ms this is 15.67, cut to a 15 ms wait.
        SDL_Delay(static_cast<Uint32>((kPacedFrame - spent) * 1000));
    }
}

void WindowLoop::Run(std::optional<double> seconds, std::optional<std::int64_t> frames) {
    std::uint64_t last = SDL_GetPerformanceCounter();
    const double start = world_.time().realTime();
    // frames_ carries over from earlier calls of Run, so the frame limit counts those too, while
    // the seconds are measured from this call's start.
    while (!frames || frames_ < *frames) {
        const std::uint64_t now = SDL_GetPerformanceCounter();
        // The first frame has none before it: the measured time would be close to zero.
        const double length = frames_ == 0 ? kFirstFrame : Seconds(now - last);
        last = now;
        if (seconds && world_.time().realTime() - start >= *seconds - 1e-9) {
            break;
        }
        FollowWindowSize();
        if (script_ != nullptr) {
            // Asks for the time this frame will reach, not the one the last frame ended at, so
            // events falling within the frame go out now.
            for (const std::string& key :
                 script_->PushDue(world_.time().realTime() + length, window_)) {
                unknownKey_(key);
            }
        }
        if (!PumpEvents()) {
            break;
        }
        if (beforeFrame_) {
            beforeFrame_(length);
        }
        world_.Step(length);
        window_.Present();
        ++frames_;
        Pace(now);
        if (done_ && done_()) {
            break;
        }
    }
}

}  // namespace platform
