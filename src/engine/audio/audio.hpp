#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/sound_clip.hpp"
#include "engine/world/frame_phase.hpp"

namespace engine {

class World;

// The world's audio service: one-shot sounds and one looping music track, each with a volume,
// played through a backend (silent unless the platform gives a device). Sounds are
// files NAME.wav in the sound folder, read once. Nothing sounds before the player's first press,
// while the window is hidden, or while the store's switches are off (audio_settings.hpp).
class Audio {
public:
    static constexpr WorldService kWorldService = WorldService::Audio;

    explicit Audio(World& world);

    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    // Where the sound files are, asked at each first read of a sound, so that it follows the
    // content folder however late that is set.
    void SetSoundFolder(std::function<std::filesystem::path()> folder) {
        folder_ = std::move(folder);
    }

    void PlaySound(std::string_view name, float volume = 1);
    // Reads the sound now, during a scene load, so that its first play reads no file.
    void Preload(std::string_view name);
    // Asks for the track to loop; asking again for the one that plays keeps it going.
    void PlayMusic(std::string_view name, float volume = 1);
    void StopMusic();

    // The window or page went out of sight, or came back.
    void SetHidden(bool hidden);
    bool hidden() const { return hidden_; }
    // The first press of the player: from then on sound may play.
    void Unlock();
    bool unlocked() const { return unlocked_; }

    bool musicEnabled() const { return musicEnabled_; }
    bool soundEnabled() const { return soundEnabled_; }

private:
    void Step();
    void FollowSettings();
    bool MusicAudible() const { return unlocked_ && musicEnabled_ && !hidden_; }
    void StartWantedMusic();
    std::shared_ptr<const SoundClip> Clip(std::string_view name);

    World& world_;
    std::unique_ptr<AudioBackend> backend_;
    std::function<std::filesystem::path()> folder_ = [] {
        return std::filesystem::path("content/sounds");
    };
    std::map<std::string, std::shared_ptr<const SoundClip>, std::less<>> clips_;
    std::string wantedMusic_;
    float musicVolume_ = 1;
    bool musicPlaying_ = false;
    bool hidden_ = false;
    bool unlocked_ = false;
    bool musicEnabled_ = true;
    bool soundEnabled_ = true;
};

}  // namespace engine
