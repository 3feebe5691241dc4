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

// Room for the longest event line.
constexpr std::size_t kLineRoom = 128;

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
    line_.reserve(kLineRoom);
    journal_.rdbuf()->pubsetbuf(journalBuffer_, sizeof journalBuffer_);
    JournalPath();
}

void QXManager::OnGameStarted(std::int32_t level) {
    if (hasGameStarted_) {
        return;
    }
    hasGameStarted_ = true;
    line_.assign(R"({"event":"level_start","level":)");
    line_ += engine::ToText(level);
    line_ += '}';
    Report();
}

void QXManager::OnGameFinished(bool levelComplete, float score) {
    if (!hasGameStarted_) {
        return;
    }
    hasGameStarted_ = false;
    line_.assign(R"({"event":"level_end","levelComplete":)");
    line_ += levelComplete ? "true" : "false";
    line_ += R"(,"score":)";
    line_ += JsonNumber(score);
    line_ += '}';
    Report();
}

const std::filesystem::path& QXManager::JournalPath() {
    const std::filesystem::path& folder = world().Extension<engine::DataFolder>().path;
    if (folder != journalFolder_ || (journalPath_.empty() && !folder.empty())) {
        journalFolder_ = folder;
        journalPath_ = folder.empty() ? std::filesystem::path() : folder / kJournalFileName;
        // A journal open in another folder is let go; the next event opens the new one.
        journal_.close();
        journal_.clear();
    }
    return journalPath_;
}

void QXManager::Report() {
    const std::filesystem::path& path = JournalPath();
    if (path.empty()) {
        return;
    }
    if (!journal_.is_open()) {
        journal_.open(path, std::ios::app | std::ios::binary);
    }
    journal_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
    journal_.put('\n');
    journal_.flush();
    if (!journal_ || !journal_.is_open()) {
        world().log().Warning("Analytics event could not be written to {0}", path.string());
        // Opened again for the next event, which may find the folder writable.
        journal_.close();
        journal_.clear();
    }
}

}  // namespace Quilvex::GameUtils
