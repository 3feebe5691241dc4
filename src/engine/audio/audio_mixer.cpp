/*
 * Turns the playing clips into one stream of samples. Play and PlayMusic only set a clip at
 * position zero; Mix then adds the next stretch of the track and of each voice into a float
 * buffer, moves their positions on and writes the rounded sums to the caller's span.
 */
#include "engine/audio/audio_mixer.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioMixer::Play(std::shared_ptr<const SoundClip> clip, float volume) {
    if (!clip || clip->samples.empty()) {
        return;
    }
    if (voices_.size() >= kMaxVoices) {
        // Voices stay in the order they started, so the front one is the oldest.
        voices_.erase(voices_.begin());
    }
    voices_.push_back({std::move(clip), 0, volume});
}

void AudioMixer::PlayMusic(std::shared_ptr<const SoundClip> clip, float volume) {
    if (!clip || clip->samples.empty()) {
        music_ = {};
        return;
    }
    music_ = {std::move(clip), 0, volume};
}

void AudioMixer::Mix(std::span<std::int16_t> out) {
    sum_.assign(out.size(), 0.0f);
    if (music_.clip) {
        const std::vector<std::int16_t>& samples = music_.clip->samples;
        for (float& value : sum_) {
            value += samples[music_.position] * music_.volume;
            // PlayMusic refuses empty clips, so the divisor is never zero; a track shorter than
            // the span repeats within it.
            music_.position = (music_.position + 1) % samples.size();
        }
    }
    for (Voice& voice : voices_) {
        const std::vector<std::int16_t>& samples = voice.clip->samples;
        const std::size_t count = std::min(sum_.size(), samples.size() - voice.position);
        for (std::size_t i = 0; i < count; ++i) {
            sum_[i] += samples[voice.position + i] * voice.volume;
        }
        voice.position += count;
    }
    std::erase_if(voices_, [](const Voice& v) { return v.position >= v.clip->samples.size(); });
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Limited before narrowing, which would wrap: two samples of 30000 at full volume sum to
        // 60000 and come out as 32767.
        out[i] = static_cast<std::int16_t>(std::clamp(std::lround(sum_[i]), -32768L, 32767L));
    }
}

}  // namespace engine
