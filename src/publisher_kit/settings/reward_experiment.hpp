#pragma once

#include <string>

#include "engine/world/component.hpp"
#include "engine/world/object.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Templates::UI {
class FinishPanelsQueue;
}

namespace Quilvex::GameUtils {

// Gives the level's coin reward from an experiment of the kit: the variant this install was
// given, a whole number of coins, replaces the reward the panel queue would pay.
class RewardExperiment : public engine::Component {
public:
    ENGINE_TYPE_NAME("Quilvex.GameUtils.RewardExperiment")
    static void Reflect(engine::TypeBuilder<RewardExperiment>& type);

    std::string experiment;
    engine::Ref<Templates::UI::FinishPanelsQueue> panelsQueue;

    void OnCreate() override;
};

}  // namespace Quilvex::GameUtils
