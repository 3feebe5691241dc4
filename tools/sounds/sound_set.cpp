/*
 * Describes the sounds as lists of notes and renders them to tracks. Tone and Glide fill in a
 * Note, and Make or Music hands such notes to AddNote, which adds them into one Track, so notes at
 * the same time are heard together. MakeAll pairs the finished tracks with the names main uses for
 * the files. Times are in seconds from the track's start, and a note that runs past its end is cut
 * there.
 */
#include <utility>

#include "synth.hpp"

namespace sounds {

namespace {

// Semitones above A4 of the notes the sounds use.
constexpr int C4 = -9, E4 = -5, G4 = -2, A4 = 0, C5 = 3, D5 = 5, E5 = 7, G5 = 10, A5 = 12, C6 = 15,
              E6 = 19, G6 = 22, C7 = 27;

// The pitch is in semitones above A4, and equal ends keep the glide ratio in AddNote at 1, so the
// frequency stays still.
Note Tone(double start, double length, int pitch, float volume, Wave wave = Wave::Sine,
          double decay = 8) {
    Note note;
    note.start = start;
    note.length = length;
    note.fromHz = note.toHz = Pitch(pitch);
    note.volume = volume;
    note.wave = wave;
    note.decay = decay;
    return note;
}

// Takes hertz, not semitones. Both ends must be above zero, since AddNote divides one by the other
// and raises the ratio to a power.
Note Glide(double start, double length, double fromHz, double toHz, float volume, Wave wave) {
    Note note;
    note.start = start;
    note.length = length;
    note.fromHz = fromHz;
    note.toHz = toHz;
    note.volume = volume;
    note.wave = wave;
    note.decay = 6;
    return note;
}

Track Make(double seconds, std::initializer_list<Note> notes) {
    Track track(seconds);
    for (const Note& note : notes) {
        AddNote(track, note);
    }
    return track;
}

// Two bars of a bright disco beat at 120 beats a minute: kick, off-beat hats, a walking bass
// and a stab on each bar, that loops without a seam.
Track Music() {
    constexpr double kBeat = 0.5;
    // Eight beats of 0.5 seconds make 4 seconds, and the last note, the off-beat bass at 3.75, is
    // over by 3.95, so nothing is cut at the loop point.
    Track track(8 * kBeat);
    const int bass[8] = {C4 - 12, C4, A4 - 24, A4 - 12, G4 - 24, G4 - 12, E4 - 12, G4 - 12};
    for (int beat = 0; beat < 8; ++beat) {
        const double at = beat * kBeat;
        AddNote(track, Glide(at, 0.18, 150, 45, 0.55f, Wave::Sine));
        Note hat = Tone(at + kBeat / 2, 0.05, A5, 0.12f, Wave::Noise, 60);
        AddNote(track, hat);
        AddNote(track, Tone(at, 0.22, bass[beat], 0.3f, Wave::Triangle, 5));
        AddNote(track, Tone(at + kBeat / 2, 0.2, bass[beat] + 12, 0.18f, Wave::Triangle, 7));
    }
    for (int bar = 0; bar < 2; ++bar) {
        // The stabs fall on the second and fourth beats of a bar: 0.5 and 1.5 seconds in the
        // first, 2.5 and 3.5 in the second.
        const double at = bar * 4 * kBeat + kBeat;
        const int root = bar == 0 ? C5 : A4;
        for (int pitch : {root, root + 4, root + 7}) {
            // Square waves reach 0.6, so three stabs add at most 3 * 0.08 * 0.6 = 0.144; with the
            // kick's 0.55 and the bass's 0.3 a beat stays within 0.994, under the 1 where
            // EncodeWav clamps.
            AddNote(track, Tone(at, 0.25, pitch, 0.08f, Wave::Square, 9));
            AddNote(track, Tone(at + 2 * kBeat, 0.25, pitch, 0.08f, Wave::Square, 9));
        }
    }
    return track;
}

}  // namespace

std::vector<SoundArt> MakeAll() {
    std::vector<SoundArt> all;
    auto add = [&all](std::string name, Track track) {
        all.push_back({std::move(name), std::move(track)});
    };
    add("pickup", Make(0.12, {Glide(0, 0.1, 520, 980, 0.5f, Wave::Triangle)}));
    add("hover_match", Make(0.16, {Tone(0, 0.07, E6, 0.3f), Tone(0.06, 0.09, G6, 0.3f)}));
    // Two square waves 6 Hz apart at the start, 200 and 206, beat against each other and sound
    // rough.
    add("hover_mismatch", Make(0.18, {Glide(0, 0.16, 200, 150, 0.3f, Wave::Square),
                                      Glide(0, 0.16, 206, 155, 0.2f, Wave::Square)}));
    add("merge",
        Make(0.5,
             {Tone(0, 0.2, C6, 0.35f, Wave::Sine, 6), Tone(0.07, 0.2, E6, 0.35f, Wave::Sine, 6),
              Tone(0.14, 0.3, G6, 0.35f, Wave::Sine, 6), Tone(0.2, 0.28, C7, 0.2f, Wave::Sine, 9),
              Glide(0, 0.12, 300, 900, 0.15f, Wave::Noise)}));
    add("walk_back", Make(0.25, {Glide(0, 0.22, 520, 300, 0.4f, Wave::Triangle)}));
    add("win", Make(1.1, {Tone(0, 0.16, C5, 0.35f, Wave::Square, 4),
                          Tone(0.15, 0.16, E5, 0.35f, Wave::Square, 4),
                          Tone(0.3, 0.16, G5, 0.35f, Wave::Square, 4),
                          Tone(0.45, 0.6, C6, 0.4f, Wave::Square, 3),
                          Tone(0.45, 0.6, E5, 0.2f, Wave::Triangle, 3)}));
    // The three triangle notes are 10, 6 and 2 semitones above A4, falling four at a time.
    add("lose", Make(1.0, {Tone(0, 0.25, G4 + 12, 0.35f, Wave::Triangle, 3),
                           Tone(0.25, 0.25, E4 + 11, 0.35f, Wave::Triangle, 3),
                           Tone(0.5, 0.45, C5 - 1, 0.35f, Wave::Triangle, 3),
                           Glide(0.5, 0.45, Pitch(C4), Pitch(C4) * 0.9, 0.25f, Wave::Square)}));
    add("tap", Make(0.06, {Tone(0, 0.05, A5 + 7, 0.3f, Wave::Sine, 60),
                           Tone(0, 0.02, A5, 0.15f, Wave::Noise, 120)}));
    add("coin", Make(0.2, {Tone(0, 0.06, D5 + 24, 0.25f, Wave::Sine, 20),
                           Tone(0.05, 0.14, G6 + 5, 0.25f, Wave::Sine, 14)}));
    add("purchase", Make(0.45, {Tone(0, 0.05, A5, 0.2f, Wave::Noise, 40),
                                Tone(0.04, 0.12, E6, 0.3f, Wave::Sine, 10),
                                Tone(0.14, 0.3, A5 + 12, 0.3f, Wave::Sine, 7),
                                Tone(0.14, 0.3, E6 + 12, 0.15f, Wave::Sine, 9)}));
    add("gift",
        Make(0.8,
             {Tone(0, 0.2, C6, 0.25f, Wave::Sine, 5), Tone(0.1, 0.2, E6, 0.25f, Wave::Sine, 5),
              Tone(0.2, 0.2, G6, 0.25f, Wave::Sine, 5), Tone(0.3, 0.45, C7, 0.3f, Wave::Sine, 4),
              Glide(0.3, 0.45, 2000, 6000, 0.06f, Wave::Noise)}));
    add("music", Music());
    return all;
}

}  // namespace sounds
