#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/world/component.hpp"

namespace Quilvex::GameUtils {

// The publisher's services kit as the game sees it: a facade that lives in the first scene, is
// kept across scene loads, and pairs each reported level start with at most one level end. Each
// reported event is appended as a JSON line to "analytics.jsonl" in the player's data folder.
class QXManager : public engine::Component {
public:
    ENGINE_TYPE_NAME("Quilvex.GameUtils.QXManager")

    static constexpr const char* kJournalFileName = "analytics.jsonl";

    // The live facade of the current world; an error when the kit's object was never loaded.
    static QXManager& instance();
    static QXManager* TryInstance();

    bool HasGameStarted() const { return hasGameStarted_; }
    void OnGameStarted(std::int32_t level);
    void OnGameFinished(bool levelComplete, float score);

    void OnCreate() override;

private:
    // Appends line_ to the journal.
    void Report();
    // The journal's path for the world's data folder as it is now; empty for no journal.
    const std::filesystem::path& JournalPath();

    bool hasGameStarted_ = false;
    // The journal stays open and every line is flushed, so a crash later keeps every earlier
    // line. Its buffer, its path and the line are kept by the kit, so reporting allocates nothing.
    std::ofstream journal_;
    std::filesystem::path journalFolder_;
    std::filesystem::path journalPath_;
    std::string line_;
    char journalBuffer_[1024];
};

}  // namespace Quilvex::GameUtils
