#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sounds {

// The rate the game mixes at (engine::SoundClip::kSampleRate).
constexpr int kSampleRate = 8000;

// A sound being made: float samples from -1 to 1, written out as 16-bit PCM.
struct Track {
    std::vector<float> samples;

    explicit Track(double seconds)
        : samples(static_cast<std::size_t>(seconds * kSampleRate), 0.0f) {}
};

enum class Wave { Sine, Triangle, Square, Noise };

// One note: a tone gliding from one pitch to another with a quick attack and a decay.
struct Note {
    double start = 0;  // seconds into the track
    double length = 0.1;
    double fromHz = 440;
    double toHz = 440;
    Wave wave = Wave::Sine;
    float volume = 0.5f;
    double attack = 0.005;
    // How fast the note fades after its attack: 0 holds it, larger fades sooner.
    double decay = 8;
};

void AddNote(Track& track, const Note& note);

// The frequency of a note in semitones above A4 (440 Hz).
double Pitch(int semitonesFromA4);

struct SoundArt {
    std::string name;
    Track track;
};

// Every sound of the game, made the same way at every run.
std::vector<SoundArt> MakeAll();

// The bytes of a mono 16-bit PCM WAVE file of the track.
std::vector<std::uint8_t> EncodeWav(const Track& track);

}  // namespace sounds
