#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/sound_clip.hpp"

namespace engine {

// Mixes one-shot sounds and a looping music track into 16-bit mono samples, for a device that
// takes samples rather than sounds. Clips play at the mixer's rate; louder sums are clipped.
class AudioMixer {
public:
    static constexpr std::size_t kMaxVoices = 16;

    AudioMixer() { voices_.reserve(kMaxVoices); }

    // A new sound when all voices are busy takes the place of the oldest.
    void Play(std::shared_ptr<const SoundClip> clip, float volume);
    void PlayMusic(std::shared_ptr<const SoundClip> clip, float volume);
    void StopMusic() { music_ = {}; }

    // Writes the next samples; silence where nothing plays.
    void Mix(std::span<std::int16_t> out);

    std::size_t playingCount() const { return voices_.size(); }
    bool musicPlaying() const { return static_cast<bool>(music_.clip); }

private:
    struct Voice {
        std::shared_ptr<const SoundClip> clip;
        std::size_t position = 0;
        float volume = 1;
    };

    std::vector<Voice> voices_;
    Voice music_;
    std::vector<float> sum_;
};

}  // namespace engine
