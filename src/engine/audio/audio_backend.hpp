#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/sound_clip.hpp"

namespace engine {

// Where the audio service's sounds go: a device of the platform, or a record for headless runs.
// The service calls it on the main thread only; clips stay alive while the backend holds them.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // The first touch or click of the player: a browser lets sound start only from then on.
    virtual void Unlock() {}
    virtual void PlaySound(std::string_view name, std::shared_ptr<const SoundClip> clip,
                           float volume) = 0;
    // Loops the track from its start, replacing the one that plays.
    virtual void PlayMusic(std::string_view name, std::shared_ptr<const SoundClip> clip,
                           float volume) = 0;
    virtual void StopMusic() = 0;
    // Silences everything while the window or page is hidden; the music resumes where it was.
    virtual void SetSuspended(bool suspended) = 0;
    // Once a frame: a device fed from the main thread tops up what it will play next.
    virtual void Pump() {}
};

}  // namespace engine
