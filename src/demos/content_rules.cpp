/*
 * Adds a content rule that checks the scene index of every NextExample found in a scene and
 * reports each bad one as a readable problem.
 */
#include "demos/next_example.hpp"
#include "demos/register.hpp"
#include "engine/base/format.hpp"
#include "engine/content/content_validator.hpp"
#include "engine/world/world.hpp"

namespace {

// A switch button whose index lies outside the build list would fail only when pressed.
void CheckSceneSwitches(const engine::SceneUnderCheck& scene, std::vector<std::string>& problems) {
    for (NextExample* next : scene.world.FindObjectsOfType<NextExample>()) {
        // Valid indices run from 0 to the scene count less one: with 3 scenes, 2 passes while 3
        // and -1 are reported. The loop goes on after a problem, so one check lists them all.
        if (next->sceneIndex < 0 || next->sceneIndex >= scene.world.sceneCount()) {
            problems.push_back(engine::Format(
                "{0}: {1}: NextExample.sceneIndex {2} is not a build index (0 to {3})", scene.file,
                next->gameObject().name(), next->sceneIndex, scene.world.sceneCount() - 1));
        }
    }
}

}  // namespace

void RegisterDemosRules(engine::ContentValidator& validator) {
    validator.AddSceneRule(&CheckSceneSwitches);
}
