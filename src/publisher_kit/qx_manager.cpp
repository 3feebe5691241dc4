#include "publisher_kit/qx_manager.hpp"

#include "engine/base/errors.hpp"
#include "engine/base/format.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"
#include "publisher_kit/consent.hpp"
#include "publisher_kit/experiments.hpp"

namespace Quilvex::GameUtils {

namespace {

// The world's one kit facade; a weak handle, so a destroyed kit reads as absent.
struct LiveFacade {
    engine::Ref<QXManager> kit;
};

// The longest event without the install's record, so that writing one allocates nothing.
constexpr std::size_t kLongestEvent = 96;

}  // namespace

void QXManager::Reflect(engine::TypeBuilder<QXManager>& type) {
    type.Field<&QXManager::experiments>("experiments");
}

QXManager* QXManager::TryInstance() {
    engine::World* world = engine::World::TryCurrent();
    return world != nullptr ? TryInstance(*world) : nullptr;
}

QXManager* QXManager::TryInstance(engine::World& world) {
    return world.Extension<LiveFacade>().kit.Get();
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
    install_.Load(world(), experiments.get());
    if (AnalyticsConsent(world()) == true) {
        install_.EnsureId(world());
    }
    line_.Reserve(kLongestEvent + install_.Json().size());
}

void QXManager::OnConsentChanged(bool allowed) {
    if (allowed) {
        install_.EnsureId(world());
    } else {
        install_.ForgetId(world());
    }
    line_.Reserve(kLongestEvent + install_.Json().size());
}

void QXManager::OnGameStarted(std::int32_t level) {
    if (hasGameStarted_) {
        return;
    }
    hasGameStarted_ = true;
    line_.Begin().Member("event", "level_start").Member("level", level);
    Report();
}

void QXManager::OnGameFinished(bool levelComplete, float score) {
    if (!hasGameStarted_) {
        return;
    }
    hasGameStarted_ = false;
    line_.Begin()
        .Member("event", "level_end")
        .Member("levelComplete", levelComplete)
        .Member("score", score);
    Report();
}

void QXManager::Report() {
    // Without the player's consent the events go nowhere; the log says so once per run.
    if (AnalyticsConsent(world()) != true) {
        if (!droppingTold_) {
            droppingTold_ = true;
            world().log().Info(
                "Analytics events are dropped: the player has not allowed analytics");
        }
        return;
    }
    // A run's own answer can allow analytics without the player's stored one having done so.
    install_.EnsureId(world());
    const std::string_view line = line_.JsonMember("install", install_.Json()).End();
    engine::DataFiles& files = world().dataFiles();
    if (!files.AppendLine(kJournalFileName, line)) {
        world().log().Warning("Analytics event could not be written to {0}",
                              files.Describe(kJournalFileName));
    }
}

}  // namespace Quilvex::GameUtils
