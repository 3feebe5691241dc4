#include "publisher_kit/qx_manager.hpp"

#include <cmath>
#include <fstream>

#include "engine/base/errors.hpp"
#include "engine/base/format.hpp"
#include "engine/world/data_folder.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"

namespace Quilvex::GameUtils {

namespace {

// The world's one kit facade; a weak handle, so a destroyed kit reads as absent.
struct LiveFacade {
    engine::Ref<QXManager> kit;
};

std::string JsonNumber(float value) {
    return std::isfinite(value) ? engine::ToText(value) : std::string("null");
}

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
}

void QXManager::OnGameStarted(std::int32_t level) {
    if (hasGameStarted_) {
        return;
    }
    hasGameStarted_ = true;
    Report(R"({"event":"level_start","level":)" + engine::ToText(level) + "}");
}

void QXManager::OnGameFinished(bool levelComplete, float score) {
    if (!hasGameStarted_) {
        return;
    }
    hasGameStarted_ = false;
    Report(R"({"event":"level_end","levelComplete":)" +
           std::string(levelComplete ? "true" : "false") + R"(,"score":)" + JsonNumber(score) +
           "}");
}

std::filesystem::path QXManager::JournalPath() const {
    const std::filesystem::path& folder = world().Extension<engine::DataFolder>().path;
    return folder.empty() ? std::filesystem::path() : folder / kJournalFileName;
}

void QXManager::Report(const std::string& line) {
    const std::filesystem::path path = JournalPath();
    if (path.empty()) {
        return;
    }
    // Opened, appended and flushed per event, so a crash later keeps every earlier line.
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out) {
        out << line << '\n';
        out.flush();
    }
    if (!out) {
        world().log().Warning("Analytics event could not be written to {0}", path.string());
    }
}

}  // namespace Quilvex::GameUtils
