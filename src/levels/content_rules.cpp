/*
 * Checks that the first scene of the build can start and sustain the level sequence. The
 * registered rule goes from the scene's preloader to its level manager, then through the level
 * list and last to the needs of random choice. Findings are appended as text to one shared list,
 * and checking goes on after most of them so that one run reports several; a missing preloader or
 * manager, or an empty list, ends it because the later checks would have nothing to read.
 */
#include "levels/content_rules.hpp"

#include <string>
#include <vector>

#include "engine/base/format.hpp"
#include "engine/content/content_validator.hpp"
#include "engine/world/world.hpp"
#include "levels/level_manager.hpp"
#include "levels/preloader.hpp"

namespace Templates {

namespace {

using LevelManagement::LevelManager;

// Random choice needs a level other than the current one; random picks ignore isRepeatable, so
// under RandomAfterLinear a level that is not repeatable is played again (a warning only).
void CheckRandomChoice(const LevelManager& manager, const engine::SceneUnderCheck& scene,
                       std::vector<std::string>& problems) {
    const auto type = manager.scenesLoadType;
    if (type == LevelManagement::ScenesLoadType::Linear) {
        return;
    }
    auto levels = manager.PlayableLevels();
    // LevelManager::RandomNotThisLevel throws for fewer than two levels, so the same limit is
    // reported here ahead of play.
    if (levels.size() < 2) {
        problems.push_back(
            engine::Format("{0}: scenesLoadType {1} needs at least two levels; the list has {2}",
                           scene.file, type, levels.size()));
    }
    if (type != LevelManagement::ScenesLoadType::RandomAfterLinear) {
        return;
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (!levels[i].isRepeatable) {
            problems.push_back(engine::Format(
                "{0}{1}: level {2} (\"{3}\") is not repeatable, but the random choices of "
                "RandomAfterLinear play it again",
                engine::ContentValidator::kWarning, scene.file, static_cast<int>(i),
                levels[i].sceneName));
        }
    }
}

// The list must read as levels played once followed by repeatable ones, because
// LevelManager::GetLevelIndexFromLevelsCount cycles over everything from the first repeatable
// level to the end. With the flags no, yes, no, level 2 is reported.
void CheckLevelList(const LevelManager& manager, const engine::SceneUnderCheck& scene,
                    std::vector<std::string>& problems) {
    auto levels = manager.PlayableLevels();
    if (levels.empty()) {
        problems.push_back(scene.file + ": the level list is empty");
        return;
    }
    bool repeatableSeen = false;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& level = levels[i];
        const int buildIndex = scene.world.SceneIndex(level.sceneName);
        if (buildIndex < 0) {
            problems.push_back(engine::Format("{0}: level {1}: scene \"{2}\" is not in build.json",
                                              scene.file, static_cast<int>(i), level.sceneName));
        } else if (buildIndex == 0) {
            problems.push_back(engine::Format(
                "{0}: level {1}: scene \"{2}\" is the first scene of build.json (the preloader), "
                "not a level",
                scene.file, static_cast<int>(i), level.sceneName));
        }
        if (repeatableSeen && !level.isRepeatable) {
            problems.push_back(engine::Format(
                "{0}: level {1} (\"{2}\") is not repeatable but follows a repeatable level; the "
                "repeatable levels must form the tail of the list",
                scene.file, static_cast<int>(i), level.sceneName));
        }
        // Once set, the flag stays set, so each later level that is not repeatable is reported,
        // not just the first.
        repeatableSeen = repeatableSeen || level.isRepeatable;
    }
    // With no repeatable level, the linear step has nothing to return to after the last level and
    // throws.
    if (!repeatableSeen) {
        problems.push_back(scene.file + ": no level of the list is repeatable");
    }
    CheckRandomChoice(manager, scene, problems);
}

// The rule acts on build index 0 alone; other scenes pass without a look at their contents.
void CheckFirstScene(const engine::SceneUnderCheck& scene, std::vector<std::string>& problems) {
    if (scene.buildIndex != 0) {
        return;
    }
    auto* preloader = scene.world.FindObjectOfType<Preloader>();
    if (preloader == nullptr) {
        problems.push_back(scene.file + ": the first scene has no Templates.Preloader");
        return;
    }
    LevelManager* manager = preloader->levelManager.Get();
    if (manager == nullptr) {
        problems.push_back(scene.file + ": the preloader has no level manager");
        return;
    }
    CheckLevelList(*manager, scene, problems);
}

}  // namespace

void RegisterLevelsRules(engine::ContentValidator& validator) {
    validator.AddSceneRule(&CheckFirstScene);
}

}  // namespace Templates
