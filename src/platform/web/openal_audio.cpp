/*
 * Plays short sounds and one looping music track through OpenAL. Unlock opens the device and
 * context and creates the sources; until it succeeds, the play and suspend calls return without
 * effect. PlaySound and PlayMusic share BufferOf, which uploads a clip's samples once and keeps
 * the buffer until the destructor.
 */
#include "platform/web/openal_audio.hpp"

#include <AL/al.h>
#include <AL/alc.h>

namespace platform {

OpenAlAudio::~OpenAlAudio() {
    if (context_ == nullptr) {
        return;
    }
    // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source.
    alSourceStop(music_);
    alDeleteSources(1, &music_);
    alDeleteSources(static_cast<ALsizei>(voices_.size()), voices_.data());
    for (auto& entry : buffers_) {
        alDeleteBuffers(1, &entry.second.second);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void OpenAlAudio::Unlock() {
    if (device_ != nullptr) {
        return;
    }
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        return;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr) {
        alcCloseDevice(device);
        return;
    }
    alcMakeContextCurrent(context);
    // The members are set only once both device and context exist, so after a failed attempt the
    // next Unlock tries again.
    device_ = device;
    context_ = context;
    alGenSources(1, &music_);
    alSourcei(music_, AL_LOOPING, AL_TRUE);
    alGenSources(static_cast<ALsizei>(voices_.size()), voices_.data());
}

unsigned OpenAlAudio::BufferOf(const std::shared_ptr<const engine::SoundClip>& clip) {
    auto found = buffers_.find(clip.get());
    if (found != buffers_.end()) {
        return found->second.second;
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, clip->samples.data(),
                 static_cast<ALsizei>(clip->samples.size() * sizeof(std::int16_t)),
                 clip->sampleRate);
    // The map is keyed by address, so the held clip also keeps a later clip from reusing that
    // address and getting the wrong buffer.
    buffers_.emplace(clip.get(), std::make_pair(clip, buffer));
    return buffer;
}

void OpenAlAudio::PlaySound(std::string_view /*name*/,
                            std::shared_ptr<const engine::SoundClip> clip, float volume) {
    if (context_ == nullptr || !clip || clip->samples.empty()) {
        return;
    }
    // The oldest voice gives way when all of them are busy.
    const ALuint voice = voices_[nextVoice_];
    nextVoice_ = (nextVoice_ + 1) % voices_.size();
    // OpenAL rejects a new buffer on a source that is playing or paused, so the voice is stopped
    // first.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(BufferOf(clip)));
    alSourcef(voice, AL_GAIN, volume);
    alSourcePlay(voice);
}

void OpenAlAudio::PlayMusic(std::string_view /*name*/,
                            std::shared_ptr<const engine::SoundClip> clip, float volume) {
    if (context_ == nullptr || !clip || clip->samples.empty()) {
        return;
    }
    alSourceStop(music_);
    alSourcei(music_, AL_BUFFER, static_cast<ALint>(BufferOf(clip)));
    alSourcef(music_, AL_GAIN, volume);
    alSourcePlay(music_);
    musicPlaying_ = true;
}

void OpenAlAudio::StopMusic() {
    if (context_ != nullptr) {
        alSourceStop(music_);
    }
    // Cleared so that SetSuspended(false) does not start the stopped track again.
    musicPlaying_ = false;
}

// A hidden page keeps its music's place and drops the short sounds.
void OpenAlAudio::SetSuspended(bool suspended) {
    if (context_ == nullptr) {
        return;
    }
    if (suspended) {
        alSourcePause(music_);
        alSourceStopv(static_cast<ALsizei>(voices_.size()), voices_.data());
    } else if (musicPlaying_) {
        alSourcePlay(music_);
    }
}

}  // namespace platform
