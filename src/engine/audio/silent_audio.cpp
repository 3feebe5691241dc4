/*
 * Turns each playback request into an entry instead of a sound. The overrides all lead to Add,
 * which drops the request when recording is off, and otherwise writes a journal line if there is a
 * journal and keeps the entry in memory, where SoundNames finds it.
 */
#include "engine/audio/silent_audio.hpp"

#include "engine/world/data_files.hpp"

namespace engine {

SilentAudio::SilentAudio(DataFiles* journal) : journal_(journal) {
    line_.reserve(64);
    if (journal_ != nullptr) {
        journal_->Prepare(kJournalFileName);
    }
}

std::unique_ptr<SilentAudio> SilentAudio::Unrecorded() {
    auto silent = std::make_unique<SilentAudio>();
    // The constructor leaves recording on, so it is switched off before the caller gets the
    // object.
    silent->recording_ = false;
    return silent;
}

void SilentAudio::PlaySound(std::string_view name, std::shared_ptr<const SoundClip> /*clip*/,
                            float volume) {
    Add("sound", name, volume);
}

void SilentAudio::PlayMusic(std::string_view name, std::shared_ptr<const SoundClip> /*clip*/,
                            float volume) {
    Add("music", name, volume);
}

void SilentAudio::StopMusic() {
    Add("music stop", "", 0);
}

void SilentAudio::SetSuspended(bool suspended) {
    Add(suspended ? "suspend" : "resume", "", 0);
}

std::vector<std::string> SilentAudio::SoundNames() const {
    std::vector<std::string> names;
    for (const Entry& entry : record_) {
        if (entry.kind == "sound") {
            names.push_back(entry.name);
        }
    }
    return names;
}

void SilentAudio::Add(std::string kind, std::string_view name, float volume) {
    if (!recording_) {
        return;
    }
    if (journal_ != nullptr) {
        line_.assign(kind);
        // StopMusic and SetSuspended pass no name, so their lines hold the kind alone, with no
        // trailing space.
        if (!name.empty()) {
            line_.append(" ").append(name);
        }
        journal_->AppendLine(kJournalFileName, line_);
    }
    // Moves kind away, so it has to come after the journal line that reads it. The volume is kept
    // only here, not in the journal.
    record_.push_back({std::move(kind), std::string(name), volume});
}

}  // namespace engine
