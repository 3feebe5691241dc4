#pragma once

#include <cstdint>
#include <string_view>

#include "engine/base/json_writer.hpp"
#include "engine/world/component.hpp"

namespace Quilvex::GameUtils {

// The publisher's services kit as the game sees it: a facade that lives in the first scene, is
// kept across scene loads, and pairs each reported level start with at most one level end. Each
// reported event is appended as a JSON line to "analytics.jsonl" in the player's data folder,
// only while the player allows analytics.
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
    // Appends one event line to the journal through the world's data files.
    void Report(std::string_view line);

    bool hasGameStarted_ = false;
    bool droppingTold_ = false;
    // Kept by the kit, so that reporting allocates nothing once warm.
    engine::JsonObjectWriter line_;
};

}  // namespace Quilvex::GameUtils
