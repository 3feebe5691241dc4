/*
 * Gives the content validator a rule that reports a problem when the scene with build index 0
 * holds no QXManager. Scenes with another index pass, and the rule takes part only after
 * RegisterPublisherKitRules has added it.
 */
#include "publisher_kit/content_rules.hpp"

#include <string>
#include <vector>

#include "engine/content/content_validator.hpp"
#include "engine/world/world.hpp"
#include "publisher_kit/qx_manager.hpp"

namespace Quilvex::GameUtils {

namespace {

void CheckFirstScene(const engine::SceneUnderCheck& scene, std::vector<std::string>& problems) {
    if (scene.buildIndex == 0 && scene.world.FindObjectOfType<QXManager>() == nullptr) {
        problems.push_back(scene.file + ": the first scene has no Quilvex.GameUtils.QXManager");
    }
}

}  // namespace

void RegisterPublisherKitRules(engine::ContentValidator& validator) {
    validator.AddSceneRule(&CheckFirstScene);
}

}  // namespace Quilvex::GameUtils
