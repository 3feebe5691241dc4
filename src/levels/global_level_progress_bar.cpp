#include "levels/global_level_progress_bar.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "core/observer.hpp"
#include "engine/base/saturating.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/world.hpp"
#include "levels/hide_on_level_end.hpp"
#include "levels/level_manager.hpp"

namespace Templates::UI {

namespace {

using BlockDisplayType = GlobalLevelProgressBar::BlockDisplayType;

template <class Widget>
void ShowIf(const engine::Ref<Widget>& widget, bool shown) {
    if (Widget* live = widget.Get()) {
        live->gameObject().SetActive(shown);
    }
}

}  // namespace

void GlobalLevelProgressBar::GlobalLevelProgressBarBlock::SwitchDisplayType(
    BlockDisplayType type) const {
    ShowIf(levelText, type == BlockDisplayType::DisplayLevel);
    ShowIf(bossImage, type == BlockDisplayType::DisplayBoss);
    ShowIf(bonusImage, type == BlockDisplayType::DisplayBonus);
}

GlobalLevelProgressBar::GlobalLevelProgressBar()
    : updateBarProgress("UpdateBarProgress", 1),
      passedLevelsCount("PassedLevelsCount", 1),
      firstBlockLevelNumber("FirstDisplayLevelNumber", 1),
      progressToInitValue{0, 0.14f, 0.355f, 0.57f, 0.785f, 1.0f},
      progressToHalfValue{0, 0.185f, 0.4f, 0.61f, 0.825f, 1.0f} {}

void GlobalLevelProgressBar::IncreaseGlobalProgress() {
    updateBarProgress.SetValue(engine::SaturatingAdd(updateBarProgress.Value(), 1));
}

void GlobalLevelProgressBar::OnStart() {
    MendPassedLevelsCount();
    RollOverToNewGroup();
    NumberBlocks();
    InitializeProgress(updateBarProgress.Value());

    Observer& hub = Observer::Instance();
    hub.OnStartGame.Add<&GlobalLevelProgressBar::OnStartGame>(this);
    HideOnLevelEnd(*this);
    // Heard after the strip has been hidden too: the next level is a step further on.
    hub.OnLoadNextScene.Add<&GlobalLevelProgressBar::IncreaseGlobalProgress>(this);
}

// The position is read when the game starts, not when the strip starts.
void GlobalLevelProgressBar::OnStartGame() {
    SetHalfProgress(updateBarProgress.Value());
}

// The count starts at 1 and only grows, so a negative one comes from an edited store: the strip
// starts over at the first group, and the store is mended so that the next start agrees.
void GlobalLevelProgressBar::MendPassedLevelsCount() {
    const std::int32_t stored = passedLevelsCount.Value();
    if (stored >= 0) {
        return;
    }
    world().log().Warning(
        "Saved passed levels count {0} is negative; the level strip starts over at 1", stored);
    passedLevelsCount.SetValue(1);
}

void GlobalLevelProgressBar::RollOverToNewGroup() {
    if (updateBarProgress.Value() <= kGroupSize) {
        return;
    }
    updateBarProgress.SetValue(updateBarProgress.Value() - kGroupSize);
    passedLevelsCount.SetValue(engine::SaturatingAdd(passedLevelsCount.Value(), kGroupSize));
    firstBlockLevelNumber.SetValue(
        LevelManagement::LevelManager::Instance().CurrentDisplayLevelNumber());
}

// A bonus block takes no number; a boss block uses one up without showing it. The mark of
// block i comes from the level count i + "PassedLevelsCount" - 1, so that a block's number and
// its mark describe the same level: block 0 is the level being played.
// Widened so that a hand-edited counter at either end of int32 neither wraps nor points before
// the first level.
static std::int32_t BlockLevelsCount(std::size_t block, std::int32_t passed) {
    const std::int64_t count = std::int64_t{passed} - 1 + static_cast<std::int64_t>(block);
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(count, 0, std::numeric_limits<std::int32_t>::max()));
}

void GlobalLevelProgressBar::NumberBlocks() {
    const LevelManagement::LevelManager& levels = LevelManagement::LevelManager::Instance();
    std::int32_t number = firstBlockLevelNumber.Value();
    const std::int32_t passed = passedLevelsCount.Value();
    for (std::size_t i = 0; i < progressBlocks.size(); ++i) {
        const GlobalLevelProgressBarBlock& block = progressBlocks[i];
        const std::int32_t levelIndex =
            levels.GetLevelIndexFromLevelsCount(BlockLevelsCount(i, passed));
        if (levels.IsBossLevel(levelIndex)) {
            block.SwitchDisplayType(BlockDisplayType::DisplayBoss);
        } else if (levels.IsBonusLevel(levelIndex)) {
            block.SwitchDisplayType(BlockDisplayType::DisplayBonus);
            number = engine::SaturatingAdd(number, -1);
        } else {
            block.SwitchDisplayType(BlockDisplayType::DisplayLevel);
            if (engine::Text* label = block.levelText.Get()) {
                label->SetText(std::to_string(number));
            }
        }
        number = engine::SaturatingAdd(number, 1);
    }
}

// A stored position outside the tables (a hand-edited store) shows the nearest end of the strip.
static float AtPosition(const std::array<float, 6>& table, std::int32_t position) {
    return table[static_cast<std::size_t>(std::clamp(position, 0, 5))];
}

void GlobalLevelProgressBar::InitializeProgress(std::int32_t position) {
    initialData = {0, 1, AtPosition(progressToInitValue, position)};
    Initialize(initialData);
}

void GlobalLevelProgressBar::SetHalfProgress(std::int32_t position) {
    updateData.CurrentValue = AtPosition(progressToHalfValue, position);
    SceneLineProgressBar<GlobalLevelProgressBar>::UpdateProgress().Raise(updateData);
}

void GlobalLevelProgressBar::GlobalLevelProgressBarBlock::Reflect(
    engine::TypeBuilder<GlobalLevelProgressBarBlock>& type) {
    type.Field<&GlobalLevelProgressBarBlock::levelText>("levelText")
        .Field<&GlobalLevelProgressBarBlock::bossImage>("bossImage")
        .Field<&GlobalLevelProgressBarBlock::bonusImage>("bonusImage");
}

void GlobalLevelProgressBar::Reflect(engine::TypeBuilder<GlobalLevelProgressBar>& type) {
    ReflectFields(type);
    type.Field<&GlobalLevelProgressBar::progressBlocks>("progressBlocks");
}

}  // namespace Templates::UI
