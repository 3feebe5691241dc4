#include "platform/desktop/sdl_audio.hpp"

#include <SDL2/SDL.h>

namespace platform {

namespace {

// The queue is kept this far ahead of the device: enough to ride out a slow frame, short
// enough that a sound follows its touch at once.
constexpr int kAheadSamples = engine::SoundClip::kSampleRate / 15;
constexpr int kChunkSamples = 256;

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = engine::SoundClip::kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    // SDL converts to whatever the device plays; the queue is always filled in this form.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudio>(new SdlAudio(device));
}

SdlAudio::SdlAudio(std::uint32_t device) : device_(device), chunk_(kChunkSamples) {}

SdlAudio::~SdlAudio() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::PlaySound(std::string_view /*name*/, std::shared_ptr<const engine::SoundClip> clip,
                         float volume) {
    mixer_.Play(std::move(clip), volume);
}

void SdlAudio::PlayMusic(std::string_view /*name*/, std::shared_ptr<const engine::SoundClip> clip,
                         float volume) {
    mixer_.PlayMusic(std::move(clip), volume);
}

void SdlAudio::StopMusic() {
    mixer_.StopMusic();
}

void SdlAudio::SetSuspended(bool suspended) {
    suspended_ = suspended;
    SDL_PauseAudioDevice(device_, suspended ? 1 : 0);
    if (suspended) {
        SDL_ClearQueuedAudio(device_);
    }
}

void SdlAudio::Pump() {
    if (suspended_) {
        return;
    }
    const auto bytesPerChunk = static_cast<Uint32>(chunk_.size() * sizeof(std::int16_t));
    while (SDL_GetQueuedAudioSize(device_) < kAheadSamples * sizeof(std::int16_t)) {
        mixer_.Mix(chunk_);
        if (SDL_QueueAudio(device_, chunk_.data(), bytesPerChunk) != 0) {
            return;
        }
    }
}

}  // namespace platform
