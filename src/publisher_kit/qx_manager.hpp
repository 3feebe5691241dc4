#pragma once

#include <cstdint>
#include <filesystem>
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
    void Report(const std::string& line);
    std::filesystem::path JournalPath() const;

    bool hasGameStarted_ = false;
};

}  // namespace Quilvex::GameUtils
