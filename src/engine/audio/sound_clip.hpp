#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace engine {

// A decoded sound: mono 16-bit samples at one sample rate, as the game's sound files hold them.
// 8,000 samples a second are plenty for the game's synthesised sounds and keep the phone page's
// download within its budget.
struct SoundClip {
    static constexpr int kSampleRate = 8000;

    int sampleRate = kSampleRate;
    std::vector<std::int16_t> samples;

    double seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

// Reads a RIFF WAVE file of 16-bit PCM, mono or stereo (mixed down); throws ContentError naming
// the file when it is missing or not of that form.
SoundClip ReadWavFile(const std::filesystem::path& path);

// The bytes of a mono 16-bit PCM WAVE file holding the samples.
std::vector<std::uint8_t> EncodeWav(std::span<const std::int16_t> samples, int sampleRate);

}  // namespace engine
