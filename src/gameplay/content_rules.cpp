/*
 * Gives the content validator two rules that it can run on a scene, each adding its findings to a
 * shared list of messages. The board rule checks that each platform has its own dancer in reach,
 * counts the dancers by type on the way and then uses the counts to judge whether pairs alone can
 * win. The renderer rule compares each dancer's list with the renderers actually found below it.
 */
#include "gameplay/content_rules.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/base/format.hpp"
#include "engine/content/content_validator.hpp"
#include "engine/graphics/renderer.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/world/world.hpp"
#include "gameplay/dancer.hpp"
#include "gameplay/merge_player.hpp"
#include "gameplay/platform.hpp"

namespace {

std::string Describe(const engine::GameObject& object) {
    return engine::Format("platform \"{0}\"", object.name());
}

// A player merges the twins they see: each pair of one type marks one platform. A third dancer
// of a type marks nothing more unless it is dragged out of a merged pair, which nobody guesses, so
// the board must be won by pairs alone.
void CheckWinByPairs(const engine::SceneUnderCheck& scene,
                     const std::map<DanceType, int>& dancersOfType, std::size_t platformCount,
                     std::vector<std::string>& problems) {
    // The merge player's own platform list decides the count when there is one; otherwise the
    // platforms found in the scene do.
    std::size_t counted = platformCount;
    if (MergePlayer* player = scene.world.FindObjectOfType<MergePlayer>()) {
        counted = player->_platformsList.size();
    }
    int pairs = 0;
    std::string unpaired;
    for (const auto& [type, count] : dancersOfType) {
        // Whole division leaves an odd dancer out: types with 4, 3 and 2 dancers give 2 + 1 + 1 =
        // 4 pairs, and the type with 3 is noted for the message.
        pairs += count / 2;
        if (count % 2 != 0) {
            unpaired += engine::Format("{0}{1} has {2}", unpaired.empty() ? "" : ", ",
                                       EnumName(type), count);
        }
    }
    // Half the platforms, rounded down, must end up merged: 8 or 9 platforms need 4 pairs. An odd
    // dancer is no problem by itself; it is named only when the pairs fall short.
    const int needed = static_cast<int>(counted / 2);
    if (pairs < needed) {
        problems.push_back(engine::Format(
            "{0}: the board cannot be won by merging pairs: {1} pairs for the {2} merged "
            "platforms the win needs ({3})",
            scene.file, pairs, needed, unpaired.empty() ? "too few dancers" : unpaired));
    }
}

void CheckBoard(const engine::SceneUnderCheck& scene, std::vector<std::string>& problems) {
    // The first scene of the build is exempt from the board rule.
    if (scene.buildIndex == 0) {
        return;
    }
    auto platforms = scene.world.FindObjectsOfType<Platform>();
    auto& physics = scene.world.Extension<engine::Physics>();
    std::map<DanceType, int> dancersOfType;
    for (Platform* platform : platforms) {
        Dancer* own = platform->Dancer();
        if (own == nullptr) {
            problems.push_back(scene.file + ": " + Describe(platform->gameObject()) +
                               " has no dancer within 1 unit of its centre");
            // Without a dancer of its own the platform adds nothing to the counts, and the sphere
            // check below would have nothing to compare with.
            continue;
        }
        ++dancersOfType[own->DanceType()];
        // The platform's own dancer is expected in this sphere and passed over. A collider counts
        // as a foreign dancer only if its own object carries the Dancer component.
        for (engine::Collider* collider :
             physics.OverlapSphere(platform->transform().position(), 1.0f)) {
            auto* other = collider->gameObject().GetComponent<Dancer>();
            if (other != nullptr && other != own) {
                problems.push_back(scene.file + ": " + Describe(platform->gameObject()) +
                                   " has another platform's dancer \"" +
                                   other->gameObject().name() + "\" in its sphere");
            }
        }
    }
    // This runs after the loop because it needs the counts of the whole board.
    CheckWinByPairs(scene, dancersOfType, platforms.size(), problems);
}

// A renderer below a dancer that its list leaves out would stay opaque while the dancer fades.
void CheckDancerRenderers(const engine::SceneUnderCheck& scene,
                          std::vector<std::string>& problems) {
    for (Dancer* dancer : scene.world.FindObjectsOfType<Dancer>()) {
        const auto& listed = dancer->_renderers;
        for (engine::Renderer* renderer :
             dancer->gameObject().GetComponentsInChildren<engine::Renderer>(true)) {
            // Entries are matched by identity, so their order in the list does not matter.
            bool found = std::any_of(listed.begin(), listed.end(),
                                     [renderer](const auto& ref) { return ref.Get() == renderer; });
            if (!found) {
                problems.push_back(engine::Format(
                    "{0}: dancer \"{1}\": the renderer of \"{2}\" is not in _renderers, so it "
                    "would not fade with the dancer",
                    scene.file, dancer->gameObject().name(), renderer->gameObject().name()));
            }
        }
    }
}

}  // namespace

void RegisterGameplayRules(engine::ContentValidator& validator) {
    validator.AddSceneRule(&CheckBoard);
    validator.AddSceneRule(&CheckDancerRenderers);
}
