#pragma once

#include <atomic>
#include <memory>

#include "platform/desktop/sdl_audio.hpp"

struct SDL_Thread;

namespace platform {

// Opens the sound device on a thread of its own. A machine's sound drivers can take a tenth of a
// second to answer, more when there is no device, and the first frame should not wait for them:
// the game plays silently until the device is there. The thread is SDL's, as SDL frees what it
// keeps for a thread only for its own threads.
class AudioOpener {
public:
    // Starts opening. Nothing else may start or stop an SDL subsystem until this opener is gone
    // or has answered, since SDL's start and stop are not safe on two threads at once.
    AudioOpener();
    // Waits for an opening still under way, and closes a device nobody took.
    ~AudioOpener();
    AudioOpener(const AudioOpener&) = delete;
    AudioOpener& operator=(const AudioOpener&) = delete;

    // The device, once, as soon as it has opened; nothing while it is still opening, when none
    // opened, or after it was taken.
    std::unique_ptr<SdlAudio> TakeIfOpened();

private:
    static int Open(void* opener);
    void Join();

    // Written by the opening thread before it sets opened_, read here only after.
    std::unique_ptr<SdlAudio> device_;
    std::atomic<bool> opened_ = false;
    // Null once joined, or when SDL could not start a thread.
    SDL_Thread* thread_ = nullptr;
};

}  // namespace platform
