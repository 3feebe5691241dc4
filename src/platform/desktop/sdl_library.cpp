// The SDL functions the desktop backends call, each loading SDL on its first call.
//
// Debian's SDL links some fifty libraries (X11, Wayland, PulseAudio, ALSA, ...), and loading them
// with the program took about half of a headless start, which never opens a window. So the
// program does not link SDL: these definitions stand in for the library's own, open it with
// dlopen when a window, an offscreen context or a sound device is first asked for, and forward
// each call. The compiler checks every signature against SDL's headers.
//
// Without the library each function answers as SDL does on failure, and SDL_GetError says why.

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <cstring>
#include <string>

namespace {

struct SdlLibrary {
    void* handle = nullptr;
    std::string failure;
};

// Opened once per process; the handle is never closed, as SDL's own state lives in it.
SdlLibrary& Library() {
    static SdlLibrary library = [] {
        SdlLibrary opened;
        opened.handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (opened.handle == nullptr) {
            const char* reason = dlerror();
            opened.failure = reason != nullptr ? reason : "libSDL2-2.0.so.0 cannot be loaded";
        }
        return opened;
    }();
    return library;
}

// The library's function of that name as a pointer of type F, or null without the library.
template <class F>
F Resolve(const char* name) {
    void* symbol = Library().handle != nullptr ? dlsym(Library().handle, name) : nullptr;
    F function = nullptr;
    static_assert(sizeof function == sizeof symbol);
    std::memcpy(&function, &symbol, sizeof function);
    return function;
}

}  // namespace

// One forwarding definition: the return type, the name, the parameter list, the arguments and
// what the call answers without the library.
#define GG_SDL_FORWARD(Return, Name, Parameters, Arguments, Fallback) \
    extern "C" Return SDLCALL Name Parameters {                       \
        using Function = Return(SDLCALL*) Parameters;                 \
        static const Function function = Resolve<Function>(#Name);    \
        if (function == nullptr) {                                    \
            return Fallback;                                          \
        }                                                             \
        return function Arguments;                                    \
    }

extern "C" const char* SDLCALL SDL_GetError(void) {
    using Function = const char*(SDLCALL*)(void);
    static const Function function = Resolve<Function>("SDL_GetError");
    return function != nullptr ? function() : Library().failure.c_str();
}

// Start and end.
GG_SDL_FORWARD(int, SDL_Init, (Uint32 flags), (flags), -1)
GG_SDL_FORWARD(int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
GG_SDL_FORWARD(void, SDL_QuitSubSystem, (Uint32 flags), (flags), void())
GG_SDL_FORWARD(Uint32, SDL_WasInit, (Uint32 flags), (flags), 0)
GG_SDL_FORWARD(void, SDL_Quit, (void), (), void())
GG_SDL_FORWARD(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value),
               SDL_FALSE)

// Time.
GG_SDL_FORWARD(Uint64, SDL_GetPerformanceCounter, (void), (), 0)
GG_SDL_FORWARD(Uint64, SDL_GetPerformanceFrequency, (void), (), 1)
GG_SDL_FORWARD(void, SDL_Delay, (Uint32 ms), (ms), void())

// Threads.
GG_SDL_FORWARD(SDL_Thread*, SDL_CreateThread, (SDL_ThreadFunction fn, const char* name, void* data),
               (fn, name, data), nullptr)
GG_SDL_FORWARD(void, SDL_WaitThread, (SDL_Thread * thread, int* status), (thread, status), void())

// Windows and displays.
GG_SDL_FORWARD(SDL_Window*, SDL_CreateWindow,
               (const char* title, int x, int y, int w, int h, Uint32 flags),
               (title, x, y, w, h, flags), nullptr)
GG_SDL_FORWARD(void, SDL_DestroyWindow, (SDL_Window * window), (window), void())
GG_SDL_FORWARD(Uint32, SDL_GetWindowID, (SDL_Window * window), (window), 0)
GG_SDL_FORWARD(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h),
               void())
GG_SDL_FORWARD(int, SDL_GetDisplayUsableBounds, (int displayIndex, SDL_Rect* rect),
               (displayIndex, rect), -1)
GG_SDL_FORWARD(int, SDL_GetDesktopDisplayMode, (int displayIndex, SDL_DisplayMode* mode),
               (displayIndex, mode), -1)

// GL contexts.
GG_SDL_FORWARD(int, SDL_GL_LoadLibrary, (const char* path), (path), -1)
GG_SDL_FORWARD(void*, SDL_GL_GetProcAddress, (const char* proc), (proc), nullptr)
GG_SDL_FORWARD(int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value), -1)
GG_SDL_FORWARD(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window), nullptr)
GG_SDL_FORWARD(void, SDL_GL_DeleteContext, (SDL_GLContext context), (context), void())
GG_SDL_FORWARD(int, SDL_GL_SetSwapInterval, (int interval), (interval), -1)
GG_SDL_FORWARD(void, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h),
               void())
GG_SDL_FORWARD(void, SDL_GL_SwapWindow, (SDL_Window * window), (window), void())

// Events and keys.
GG_SDL_FORWARD(int, SDL_PollEvent, (SDL_Event * event), (event), 0)
GG_SDL_FORWARD(int, SDL_PushEvent, (SDL_Event * event), (event), -1)
GG_SDL_FORWARD(SDL_Scancode, SDL_GetScancodeFromKey, (SDL_Keycode key), (key), SDL_SCANCODE_UNKNOWN)
GG_SDL_FORWARD(const char*, SDL_GetKeyName, (SDL_Keycode key), (key), "")
GG_SDL_FORWARD(SDL_Keycode, SDL_GetKeyFromName, (const char* name), (name), SDLK_UNKNOWN)

// Sound.
GG_SDL_FORWARD(SDL_AudioDeviceID, SDL_OpenAudioDevice,
               (const char* device, int iscapture, const SDL_AudioSpec* desired,
                SDL_AudioSpec* obtained, int allowed_changes),
               (device, iscapture, desired, obtained, allowed_changes), 0)
GG_SDL_FORWARD(void, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev), void())
GG_SDL_FORWARD(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on),
               void())
GG_SDL_FORWARD(int, SDL_QueueAudio, (SDL_AudioDeviceID dev, const void* data, Uint32 len),
               (dev, data, len), -1)
GG_SDL_FORWARD(Uint32, SDL_GetQueuedAudioSize, (SDL_AudioDeviceID dev), (dev), 0)
GG_SDL_FORWARD(void, SDL_ClearQueuedAudio, (SDL_AudioDeviceID dev), (dev), void())
