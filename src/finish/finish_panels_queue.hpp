#pragma once

#include <cstdint>

#include "engine/base/callback_list.hpp"
#include "engine/world/component.hpp"
#include "engine/world/object.hpp"
#include "engine/world/routine.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::ItemSystems::GiftSystem::UI {
class GiftProgressUpdatePanel;
}  // namespace Templates::ItemSystems::GiftSystem::UI

namespace Templates::UI {

namespace RewardMultiplier {
class RewardMultiplierPanel;
}  // namespace RewardMultiplier

// The panels after a won level, one after the other: the coin reward with its multiplier, then
// the gift progress, whose closing loads the next level.
class FinishPanelsQueue : public engine::Component {
public:
    ENGINE_TYPE_NAME("Templates.UI.FinishPanelsQueue")

    static constexpr std::int32_t RewardForLevel = 125;
    // The coins of a won level; an experiment of the publisher's kit may give another amount.
    std::int32_t rewardForLevel = RewardForLevel;
    // Set in the editor: how long the win banner and its stars show on their own before the
    // reward opens below them, in game time.
    float winBeatSeconds = 1.3f;

    engine::Ref<RewardMultiplier::RewardMultiplierPanel> _rewardMultiplierPanel;
    engine::Ref<ItemSystems::GiftSystem::UI::GiftProgressUpdatePanel> _giftProgressUpdatePanel;

    static void Reflect(engine::TypeBuilder<FinishPanelsQueue>& type);

    void OnCreate() override;

private:
    void OnWon();
    engine::Routine ShowAfterTheWinBeat();
    void ShowMultiplierPanel();
    void ShowGiftPanel();
    void LoadNextScene();

    // The copy of the next-scene handlers taken when the gift panel opened.
    engine::CallbackList<> _nextSceneHandlers;
};

}  // namespace Templates::UI
