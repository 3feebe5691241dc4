#pragma once

#include <array>
#include <map>
#include <memory>

#include "engine/audio/audio_backend.hpp"

namespace platform {

// Sound in the browser through emscripten's OpenAL over Web Audio. The device opens at the
// player's first press, as browsers let a page's audio start only after a gesture.
class OpenAlAudio final : public engine::AudioBackend {
public:
    OpenAlAudio() = default;
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    void Unlock() override;
    void PlaySound(std::string_view name, std::shared_ptr<const engine::SoundClip> clip,
                   float volume) override;
    void PlayMusic(std::string_view name, std::shared_ptr<const engine::SoundClip> clip,
                   float volume) override;
    void StopMusic() override;
    void SetSuspended(bool suspended) override;

private:
    static constexpr std::size_t kVoices = 8;

    unsigned BufferOf(const std::shared_ptr<const engine::SoundClip>& clip);

    void* device_ = nullptr;
    void* context_ = nullptr;
    unsigned music_ = 0;
    std::array<unsigned, kVoices> voices_{};
    std::size_t nextVoice_ = 0;
    // Each clip's buffer, with the clip kept alive as long as its buffer.
    std::map<const engine::SoundClip*,
             std::pair<std::shared_ptr<const engine::SoundClip>, unsigned>>
        buffers_;
    bool musicPlaying_ = false;
};

}  // namespace platform
