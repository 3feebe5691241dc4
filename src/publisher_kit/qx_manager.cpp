#include "publisher_kit/qx_manager.hpp"

#include "engine/base/errors.hpp"
#include "engine/base/format.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"
#include "publisher_kit/consent.hpp"

namespace Quilvex::GameUtils {

namespace {

// The world's one kit facade; a weak handle, so a destroyed kit reads as absent.
struct LiveFacade {
    engine::Ref<QXManager> kit;
};

}  // namespace

QXManager* QXManager::TryInstance() {
    engine::World* world = engine::World::TryCurrent();
    return world != nullptr ? world->Extension<LiveFacade>().kit.Get() : nullptr;
}

QXManager& QXManager::instance() {
    QXManager* kit = TryInstance();
    if (kit == nullptr) {
        throw engine::NullReferenceError(
            "QXManager.instance is not set: the kit's object is missing");
    }
    return *kit;
}

void QXManager::OnCreate() {
    LiveFacade& facade = world().Extension<LiveFacade>();
    // The first scene loaded again brings a second kit: the one already kept wins and the
    // newcomer goes, so the pairing state carries on.
    if (QXManager* kept = facade.kit.Get(); kept != nullptr && kept != this) {
        world().Destroy(gameObject());
        return;
    }
    facade.kit = this;
    world().KeepAcrossLoads(gameObject());
    world().dataFiles().Prepare(kJournalFileName);
}

void QXManager::OnGameStarted(std::int32_t level) {
    if (hasGameStarted_) {
        return;
    }
    hasGameStarted_ = true;
    Report(line_.Begin().Member("event", "level_start").Member("level", level).End());
}

void QXManager::OnGameFinished(bool levelComplete, float score) {
    if (!hasGameStarted_) {
        return;
    }
    hasGameStarted_ = false;
    Report(line_.Begin()
               .Member("event", "level_end")
               .Member("levelComplete", levelComplete)
               .Member("score", score)
               .End());
}

void QXManager::Report(std::string_view line) {
    // Without the player's consent the events go nowhere; the log says so once per run.
    if (AnalyticsConsent(world()) != true) {
        if (!droppingTold_) {
            droppingTold_ = true;
            world().log().Info(
                "Analytics events are dropped: the player has not allowed analytics");
        }
        return;
    }
    engine::DataFiles& files = world().dataFiles();
    if (!files.AppendLine(kJournalFileName, line)) {
        world().log().Warning("Analytics event could not be written to {0}",
                              files.Describe(kJournalFileName));
    }
}

}  // namespace Quilvex::GameUtils
