#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/base/json_writer.hpp"
#include "engine/world/component.hpp"
#include "publisher_kit/install_record.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Quilvex::GameUtils {

struct ExperimentsList;

// The publisher's services kit as the game sees it: a facade that lives in the first scene, is
// kept across scene loads, and pairs each reported level start with at most one level end. Each
// reported event is appended as a JSON line to "analytics.jsonl" in the player's data folder,
// only while the player allows analytics, with the install's record (its id, first run and
// experiment variants) as its last member "install".
class QXManager : public engine::Component {
public:
    ENGINE_TYPE_NAME("Quilvex.GameUtils.QXManager")

    static constexpr const char* kJournalFileName = "analytics.jsonl";
    static void Reflect(engine::TypeBuilder<QXManager>& type);

    // The experiments content declares; each install is given one variant of each.
    std::shared_ptr<const ExperimentsList> experiments;

    // The live facade of the current world; an error when the kit's object was never loaded.
    static QXManager& instance();
    static QXManager* TryInstance();
    static QXManager* TryInstance(engine::World& world);

    bool HasGameStarted() const { return hasGameStarted_; }
    void OnGameStarted(std::int32_t level);
    void OnGameFinished(bool levelComplete, float score);

    // The variant of the experiment that this install was given, or the fallback for an
    // experiment that content does not declare.
    std::string_view Variant(std::string_view experiment, std::string_view fallback) const {
        return install_.Variant(experiment, fallback);
    }
    const InstallRecord& Install() const { return install_; }
    // The player answered: an install id is made when they allow analytics and forgotten when
    // they do not.
    void OnConsentChanged(bool allowed);

    void OnCreate() override;

private:
    // Ends the event begun in line_ with the install's record and appends it to the journal
    // through the world's data files.
    void Report();

    bool hasGameStarted_ = false;
    bool droppingTold_ = false;
    // Kept by the kit, so that reporting allocates nothing once warm.
    engine::JsonObjectWriter line_;
    InstallRecord install_;
};

}  // namespace Quilvex::GameUtils
