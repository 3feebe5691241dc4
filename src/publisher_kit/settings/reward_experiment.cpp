/*
 * Replaces the coin reward of the finish panel queue, once at creation, with the variant this
 * install drew. Without a kit, a variant or a valid number the queue keeps the reward it has.
 */
#include "publisher_kit/settings/reward_experiment.hpp"

#include <charconv>

#include "core/required.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/world.hpp"
#include "finish/finish_panels_queue.hpp"
#include "publisher_kit/qx_manager.hpp"

namespace Quilvex::GameUtils {

void RewardExperiment::Reflect(engine::TypeBuilder<RewardExperiment>& type) {
    type.Field<&RewardExperiment::experiment>("experiment")
        .Field<&RewardExperiment::panelsQueue>("panelsQueue");
}

void RewardExperiment::OnCreate() {
    // The variant is asked for only here, so the kit must have been created before this component.
    const QXManager* kit = QXManager::TryInstance(world());
    const std::string_view variant = kit != nullptr ? kit->Variant(experiment, "") : "";
    if (variant.empty()) {
        return;
    }
    std::int32_t coins = 0;
    const char* end = variant.data() + variant.size();
    // The whole variant must be read: "25" pays 25, while "25x" and "-1" leave the reward alone.
    if (const auto [stop, error] = std::from_chars(variant.data(), end, coins);
        error != std::errc() || stop != end || coins < 0) {
        world().log().Warning(
            "Experiment {0} gives \"{1}\", not a number of coins; the reward stays", experiment,
            variant);
        return;
    }
    Templates::Required(panelsQueue, kTypeName, "panelsQueue").rewardForLevel = coins;
}

}  // namespace Quilvex::GameUtils
