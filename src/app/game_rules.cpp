/*
 * Checks that the game's content can be played and appends the problems it finds as text.
 * CheckGameContent loads the first scene in a world of its own, reaches the level list through the
 * preloader, then plays the listed levels for one frame, each in a further world. Later checks
 * depend on earlier finds: without a preloader or its level manager there is no list to follow,
 * and the check ends there.
 */
#include "app/game_rules.hpp"

#include <map>
#include <memory>

#include "engine/base/format.hpp"
#include "engine/base/log.hpp"
#include "engine/content/content_library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/world/data_folder.hpp"
#include "engine/world/world.hpp"
#include "gameplay/dancer.hpp"
#include "gameplay/platform.hpp"
#include "levels/level_manager.hpp"
#include "levels/preloader.hpp"
#include "publisher_kit/qx_manager.hpp"

namespace app {

namespace {

using Templates::LevelManagement::LevelManager;

// A world of its own in which one scene of the content is loaded and played for a frame, with a
// captured log, so that its creation and start steps can be judged.
class ScratchWorld {
public:
    explicit ScratchWorld(const engine::ContentLibrary& library) {
        world.Extension<engine::DataFolder>().path.clear();
        // The sink is attached before a scene loads, so that errors logged during creation are
        // caught as well.
        world.log().AddSink(log);
        library.RegisterScenes(world);
    }
    // With play, the scene also runs its first frame (the start steps).
    void Load(int buildIndex, bool play) {
        world.LoadScene(buildIndex);
        if (play) {
            world.Step(1.0 / 60.0);
        }
    }
    // Only entries of level Error become problems; warnings in the log do not count against a
    // scene.
    void ReportErrors(const std::string& scene, std::vector<std::string>& problems) const {
        for (const auto& entry : log->Entries()) {
            if (entry.level == engine::LogLevel::Error) {
                problems.push_back(scene + ": " + entry.text);
            }
        }
    }

    engine::World world;
    std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
};

// Searches the active scene, then the persistent one, and returns the first match or null. The
// result points into the world, so it must not be used after the world is gone.
template <class T>
T* FindInLoadedScenes(engine::World& world) {
    for (engine::Scene* scene : {&world.activeScene(), &world.persistentScene()}) {
        for (const auto& object : scene->objects()) {
            if (auto* found = object->GetComponent<T>()) {
                return found;
            }
        }
    }
    return nullptr;
}

// The list must not be empty, must name known scenes and must end in repeatable levels. With
// repeatable flags no, yes, no, level 2 (counted from 0) is reported, because level 1 before it
// was repeatable.
void CheckLevelList(const LevelManager& manager, const engine::World& world,
                    const std::string& where, std::vector<std::string>& problems) {
    auto levels = manager.PlayableLevels();
    if (levels.empty()) {
        problems.push_back(where + ": the level list is empty");
        // Returning here avoids a second message about having no repeatable level.
        return;
    }
    bool repeatableSeen = false;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& level = levels[i];
        if (world.SceneIndex(level.sceneName) < 0) {
            problems.push_back(engine::Format("{0}: level {1}: scene \"{2}\" is not in build.json",
                                              where, static_cast<int>(i), level.sceneName));
        }
        if (repeatableSeen && !level.isRepeatable) {
            problems.push_back(engine::Format(
                "{0}: level {1} (\"{2}\") is not repeatable but follows a repeatable level; the "
                "repeatable levels must form the tail of the list",
                where, static_cast<int>(i), level.sceneName));
        }
        // Once set this stays set, so each later level that is not repeatable is reported, not
        // just the next one.
        repeatableSeen = repeatableSeen || level.isRepeatable;
    }
    if (!repeatableSeen) {
        problems.push_back(where + ": no level of the list is repeatable");
    }
}

std::string Describe(const engine::GameObject& object) {
    return engine::Format("platform \"{0}\"", object.name());
}

// Judges a loaded board: a platform needs a dancer of its own and no other dancer in its sphere,
// and enough dancers must share a type.
void CheckBoard(engine::World& world, const std::string& scene,
                std::vector<std::string>& problems) {
    auto platforms = world.FindObjectsOfType<Platform>();
    auto& physics = world.Extension<engine::Physics>();
    std::map<DanceType, int> dancersOfType;
    for (Platform* platform : platforms) {
        Dancer* own = platform->Dancer();
        if (own == nullptr) {
            problems.push_back(scene + ": " + Describe(platform->gameObject()) +
                               " has no dancer within 1 unit of its centre");
            // A platform without a dancer adds to no type, but it still counts in the number of
            // platforms below.
            continue;
        }
        ++dancersOfType[own->DanceType()];
        for (engine::Collider* collider :
             physics.OverlapSphere(platform->transform().position(), 1.0f)) {
            auto* other = collider->gameObject().GetComponent<Dancer>();
            if (other != nullptr && other != own) {
                problems.push_back(scene + ": " + Describe(platform->gameObject()) +
                                   " has another platform's dancer \"" +
                                   other->gameObject().name() + "\" in its sphere");
            }
        }
    }
    // Each platform of a type with at least two dancers can be merged onto.
    int mergeable = 0;
    for (const auto& [type, count] : dancersOfType) {
        // A dancer that is alone in its type has no partner and adds nothing: counts of 3, 2 and 1
        // give 5.
        mergeable += count >= 2 ? count : 0;
    }
    // Half the platforms, rounded down: 7 platforms need 3.
    int needed = static_cast<int>(platforms.size()) / 2;
    if (mergeable < needed) {
        problems.push_back(engine::Format(
            "{0}: the board cannot be won: {1} platforms can be merged, {2} are needed", scene,
            mergeable, needed));
    }
}

}  // namespace

void CheckGameContent(const engine::ContentLibrary& library, std::vector<std::string>& problems) {
    auto names = library.SceneNames();
    if (names.empty()) {
        problems.push_back(library.DisplayName("build.json") + ": the build list is empty");
        return;
    }
    ScratchWorld first(library);
    // Only the creation steps: the preloader's first frame would load a level.
    first.Load(0, false);
    std::string firstName = library.DisplayName("scenes/" + names[0] + ".json");
    auto* preloader = FindInLoadedScenes<Templates::Preloader>(first.world);
    if (preloader == nullptr) {
        problems.push_back(firstName + ": the first scene has no Templates.Preloader");
    }
    if (FindInLoadedScenes<Quilvex::GameUtils::QXManager>(first.world) == nullptr) {
        problems.push_back(firstName + ": the first scene has no Quilvex.GameUtils.QXManager");
    }
    // A missing preloader was reported above, so the message below is only for a preloader that
    // has no manager set.
    LevelManager* manager = preloader != nullptr ? preloader->levelManager.Get() : nullptr;
    if (manager == nullptr) {
        if (preloader != nullptr) {
            problems.push_back(firstName + ": the preloader has no level manager");
        }
        return;
    }
    CheckLevelList(*manager, first.world, firstName, problems);
    for (const auto& level : manager->PlayableLevels()) {
        int index = first.world.SceneIndex(level.sceneName);
        // CheckLevelList has already reported a scene that is not in the build, and there is
        // nothing to load for it.
        if (index < 0) {
            continue;
        }
        // A new world for each level keeps its log and objects apart, so an error is put down to
        // the scene that caused it. The first world must stay alive through the loop, because
        // manager points into it.
        ScratchWorld scratch(library);
        // Play is on, so errors from the start steps reach the log before ReportErrors reads it.
        scratch.Load(index, true);
        std::string scene = library.DisplayName("scenes/" + level.sceneName + ".json");
        scratch.ReportErrors(scene, problems);
        CheckBoard(scratch.world, scene, problems);
    }
}

}  // namespace app
