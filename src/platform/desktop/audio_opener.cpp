/*
 * Opens the device on an SDL thread and hands it over through an atomic flag.
 */
#include "platform/desktop/audio_opener.hpp"

#include <SDL2/SDL.h>

namespace platform {

// thread_ is declared last, so device_ and opened_ are initialised before the thread can touch
// them.
AudioOpener::AudioOpener() : thread_(SDL_CreateThread(&AudioOpener::Open, "audio opener", this)) {}

AudioOpener::~AudioOpener() {
    Join();
}

int AudioOpener::Open(void* opener) {
    auto& self = *static_cast<AudioOpener*>(opener);
    self.device_ = SdlAudio::Open();
    // Set even when no device opened; the release makes device_ visible to the acquiring load.
    self.opened_.store(true, std::memory_order_release);
    return 0;
}

void AudioOpener::Join() {
    if (thread_ != nullptr) {
        SDL_WaitThread(thread_, nullptr);
        thread_ = nullptr;
    }
}

std::unique_ptr<SdlAudio> AudioOpener::TakeIfOpened() {
    if (!opened_.load(std::memory_order_acquire)) {
        return nullptr;
    }
    Join();
    return std::move(device_);
}

}  // namespace platform
