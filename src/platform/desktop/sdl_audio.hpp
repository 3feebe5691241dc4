#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_mixer.hpp"

namespace platform {

// Sound through SDL's audio: the engine's mixer fills a queue from the main thread once a frame,
// a little ahead of the device, so nothing is shared with SDL's audio thread.
class SdlAudio final : public engine::AudioBackend {
public:
    // Nothing when no audio device opens (a machine without sound); the game then stays silent.
    static std::unique_ptr<SdlAudio> Open();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void PlaySound(std::string_view name, std::shared_ptr<const engine::SoundClip> clip,
                   float volume) override;
    void PlayMusic(std::string_view name, std::shared_ptr<const engine::SoundClip> clip,
                   float volume) override;
    void StopMusic() override;
    void SetSuspended(bool suspended) override;
    void Pump() override;

private:
    explicit SdlAudio(std::uint32_t device);

    std::uint32_t device_;
    engine::AudioMixer mixer_;
    std::vector<std::int16_t> chunk_;
    bool suspended_ = false;
};

}  // namespace platform
