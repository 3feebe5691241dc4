#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"

namespace engine {

class DataFiles;

// The backend of headless runs and tests: it plays nothing and records what it was asked to
// play, in order; with data files, each entry is also a line of "sounds.txt" ("sound NAME",
// "music NAME", "music stop", "suspend", "resume").
class SilentAudio : public AudioBackend {
public:
    static constexpr const char* kJournalFileName = "sounds.txt";

    struct Entry {
        std::string kind;  // "sound", "music", "music stop", "suspend", "resume"
        std::string name;
        float volume = 0;
    };

    explicit SilentAudio(DataFiles* journal = nullptr);
    // One that keeps no record, for a world nobody listens to: playing costs no allocation.
    static std::unique_ptr<SilentAudio> Unrecorded();

    void PlaySound(std::string_view name, std::shared_ptr<const SoundClip> clip,
                   float volume) override;
    void PlayMusic(std::string_view name, std::shared_ptr<const SoundClip> clip,
                   float volume) override;
    void StopMusic() override;
    void SetSuspended(bool suspended) override;

    const std::vector<Entry>& record() const { return record_; }
    // The names of the one-shot sounds played, in order.
    std::vector<std::string> SoundNames() const;

private:
    void Add(std::string kind, std::string_view name, float volume);

    DataFiles* journal_;
    bool recording_ = true;
    std::vector<Entry> record_;
    std::string line_;
};

}  // namespace engine
