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
        if (scene.world.SceneIndex(level.sceneName) < 0) {
            problems.push_back(engine::Format("{0}: level {1}: scene \"{2}\" is not in build.json",
                                              scene.file, static_cast<int>(i), level.sceneName));
        }
        if (repeatableSeen && !level.isRepeatable) {
            problems.push_back(engine::Format(
                "{0}: level {1} (\"{2}\") is not repeatable but follows a repeatable level; the "
                "repeatable levels must form the tail of the list",
                scene.file, static_cast<int>(i), level.sceneName));
        }
        repeatableSeen = repeatableSeen || level.isRepeatable;
    }
    if (!repeatableSeen) {
        problems.push_back(scene.file + ": no level of the list is repeatable");
    }
}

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
