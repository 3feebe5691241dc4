/*
 * Decides when requested sounds and music may reach the backend: after the first press, while
 * visible and with the matching setting on. A sound that comes too early is dropped, but music is
 * remembered in wantedMusic_. Whatever may make it audible calls StartWantedMusic, which does
 * nothing while musicPlaying_ says the backend already has the track.
 */
#include "engine/audio/audio.hpp"

#include "engine/audio/audio_settings.hpp"
#include "engine/audio/silent_audio.hpp"
#include "engine/base/errors.hpp"
#include "engine/world/world.hpp"

namespace engine {

Audio::Audio(World& world) : world_(world), backend_(SilentAudio::Unrecorded()) {
    world.SetServiceStep(WorldService::Audio, FramePhase::BeforeUpdate, [this] { Step(); });
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : SilentAudio::Unrecorded();
    // The new backend has been given no track yet, so the wanted one must be handed over again.
    musicPlaying_ = false;
    // A device that arrives while the game is hidden starts as quiet as the one before it.
    if (hidden_) {
        backend_->SetSuspended(true);
    }
    if (unlocked_) {
        backend_->Unlock();
    }
    StartWantedMusic();
}

void Audio::PlaySound(std::string_view name, float volume) {
    if (!unlocked_ || hidden_ || !soundEnabled_ || name.empty()) {
        return;
    }
    if (std::shared_ptr<const SoundClip> clip = Clip(name)) {
        backend_->PlaySound(name, std::move(clip), volume);
    }
}

void Audio::Preload(std::string_view name) {
    if (!name.empty()) {
        Clip(name);
    }
}

void Audio::PlayMusic(std::string_view name, float volume) {
    Preload(name);
    // A repeated request is ignored if the track plays or cannot be heard yet. If it could be
    // heard but is not playing, another start is tried; a new volume alone also sends the track
    // again.
    if (name == wantedMusic_ && volume == musicVolume_ && (musicPlaying_ || !MusicAudible())) {
        return;
    }
    wantedMusic_ = name;
    musicVolume_ = volume;
    musicPlaying_ = false;
    StartWantedMusic();
}

void Audio::StopMusic() {
    wantedMusic_.clear();
    if (musicPlaying_) {
        backend_->StopMusic();
        musicPlaying_ = false;
    }
}

void Audio::SetHidden(bool hidden) {
    if (hidden == hidden_) {
        return;
    }
    hidden_ = hidden;
    backend_->SetSuspended(hidden);
    // Hiding leaves musicPlaying_ set, so on return only a track that had not started, such as one
    // requested while hidden, is started here.
    StartWantedMusic();
}

void Audio::Unlock() {
    if (unlocked_) {
        return;
    }
    unlocked_ = true;
    backend_->Unlock();
    StartWantedMusic();
}

void Audio::Step() {
    // Settings are read first, so an unlock in this same step does not start music that was just
    // switched off.
    FollowSettings();
    // The press that unlocks comes before the clicks and drags of its frame, so they sound.
    if (world_.input().GetPointerDown()) {
        Unlock();
    }
    backend_->Pump();
}

void Audio::FollowSettings() {
    soundEnabled_ = AudioSettings::IsSoundEnabled(world_.prefs());
    const bool music = AudioSettings::IsMusicEnabled(world_.prefs());
    if (music == musicEnabled_) {
        return;
    }
    musicEnabled_ = music;
    if (!music && musicPlaying_) {
        backend_->StopMusic();
        musicPlaying_ = false;
    }
    StartWantedMusic();
}

void Audio::StartWantedMusic() {
    if (musicPlaying_ || wantedMusic_.empty() || !MusicAudible()) {
        return;
    }
    if (std::shared_ptr<const SoundClip> clip = Clip(wantedMusic_)) {
        backend_->PlayMusic(wantedMusic_, std::move(clip), musicVolume_);
        musicPlaying_ = true;
    }
}

std::shared_ptr<const SoundClip> Audio::Clip(std::string_view name) {
    // A hit may be null, left by a failed read, so callers check the clip before playing it.
    auto found = clips_.find(name);
    if (found != clips_.end()) {
        return found->second;
    }
    std::shared_ptr<const SoundClip> clip;
    // With the default folder, "click" is read from content/sounds/click.wav.
    const std::filesystem::path path = folder_() / (std::string(name) + ".wav");
    // A missing or broken file is reported once and then stays silent.
    try {
        clip = std::make_shared<const SoundClip>(ReadWavFile(path));
    } catch (const Error& error) {
        world_.log().Error(error.what());
    }
    clips_.emplace(std::string(name), clip);
    return clip;
}

}  // namespace engine
