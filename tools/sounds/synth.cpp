/*
 * Turns notes into samples and samples into a WAVE file. AddNote walks a note sample by sample,
 * moves its phase on by the current frequency, takes the waveform's value from WaveAt and adds it
 * into the track under an envelope. EncodeWav then writes the header and the clamped samples, with
 * WriteLe putting the low byte first. The noise state is local to a note, so nothing carries over
 * between calls.
 */
#include "synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sounds {

namespace {

// A fixed-seed noise source, so that remade files come out byte for byte the same.
float Noise(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    // The upper 24 bits fit a float exactly; divided by 2^23 they give 0 to just under 2, shifted
    // to -1 to just under 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

float WaveAt(Wave wave, double phase, std::uint32_t& noise) {
    const double turn = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(2 * std::numbers::pi * turn));
        case Wave::Triangle:
            return static_cast<float>(4 * std::abs(turn - 0.5) - 1);
        case Wave::Square:
            return turn < 0.5 ? 0.6f : -0.6f;
        case Wave::Noise:
            return Noise(noise);
    }
    return 0;
}

void WriteLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

}  // namespace

double Pitch(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

void AddNote(Track& track, const Note& note) {
    const auto first = static_cast<std::size_t>(note.start * kSampleRate);
    const auto count = static_cast<std::size_t>(note.length * kSampleRate);
    // The seed follows the starting sample, so noise notes at different starts begin from
    // different states, yet repeat at the next run.
    std::uint32_t noise = 12345u + static_cast<std::uint32_t>(first);
    double phase = 0;
    for (std::size_t i = 0; i < count && first + i < track.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double along = t / note.length;
        // The glide is even in pitch, not in hertz: halfway from 100 to 400 Hz it is at 200.
        const double hz = note.fromHz * std::pow(note.toHz / note.fromHz, along);
        // Summing small steps keeps the wave continuous while the frequency moves; hz * t would
        // make the phase jump.
        phase += hz / kSampleRate;
        const double attack = std::min(1.0, t / note.attack);
        // The last few milliseconds always fade out, so no note ends in a click.
        const double tail = std::min(1.0, (note.length - t) / 0.004);
        const double envelope = attack * std::exp(-note.decay * t) * tail;
        track.samples[first + i] +=
            static_cast<float>(note.volume * envelope) * WaveAt(note.wave, phase, noise);
    }
}

std::vector<std::uint8_t> EncodeWav(const Track& track) {
    const auto dataSize = static_cast<std::uint32_t>(track.samples.size() * 2);
    std::vector<std::uint8_t> out;
    for (char c : std::string("RIFF")) {
        out.push_back(static_cast<std::uint8_t>(c));
    }
    // The size counts all that follows this field: 4 bytes for WAVE, 24 for the format chunk, 8
    // for the data chunk's header, then the samples.
    WriteLe(out, 36 + dataSize, 4);
    for (char c : std::string("WAVEfmt ")) {
        out.push_back(static_cast<std::uint8_t>(c));
    }
    WriteLe(out, 16, 4);
    WriteLe(out, 1, 2);  // PCM
    WriteLe(out, 1, 2);  // mono
    WriteLe(out, kSampleRate, 4);
    WriteLe(out, kSampleRate * 2, 4);
    WriteLe(out, 2, 2);
    WriteLe(out, 16, 2);
    for (char c : std::string("data")) {
        out.push_back(static_cast<std::uint8_t>(c));
    }
    WriteLe(out, dataSize, 4);
    for (float sample : track.samples) {
        // Notes that overlap can add up past 1, which would not fit 16 bits without the clamp.
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        WriteLe(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)), 2);
    }
    return out;
}

}  // namespace sounds
