#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/player_prefs_property.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "progress/scene_line_progress_bar.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::UI {

// The strip of blocks for a group of five levels: each block shows a level number or a boss or
// bonus mark, and the fill stands at the current level's block. Three persisted counters keep the
// strip's place in the level sequence across scenes.
class GlobalLevelProgressBar : public SceneLineProgressBar<GlobalLevelProgressBar> {
public:
    ENGINE_TYPE_NAME("Templates.UI.GlobalLevelProgressBar")

    enum class BlockDisplayType : std::int32_t {
        DisplayLevel = 0,
        DisplayBoss = 1,
        DisplayBonus = 2
    };

    struct GlobalLevelProgressBarBlock {
        static constexpr std::string_view kTypeName =
            "Templates.UI.GlobalLevelProgressBar.GlobalLevelProgressBarBlock";

        engine::Ref<engine::Text> levelText;
        engine::Ref<engine::Image> bossImage;
        engine::Ref<engine::Image> bonusImage;

        // Shows the part of the block that the type calls for and hides the other two.
        void SwitchDisplayType(BlockDisplayType type) const;

        static void Reflect(engine::TypeBuilder<GlobalLevelProgressBarBlock>& type);
    };

    // Levels in a group; the strip rolls over to a new group past the last one.
    static constexpr std::int32_t kGroupSize = 5;

    GlobalLevelProgressBar();

    std::vector<GlobalLevelProgressBarBlock> progressBlocks;

    void IncreaseGlobalProgress();

    static void Reflect(engine::TypeBuilder<GlobalLevelProgressBar>& type);

    void OnStart() override;

private:
    void OnStartGame();
    void InitializeProgress(std::int32_t position);
    void SetHalfProgress(std::int32_t position);
    void MendPassedLevelsCount();
    void RollOverToNewGroup();
    void NumberBlocks();

    InitialData<GlobalLevelProgressBar> initialData;
    UpdateData<GlobalLevelProgressBar> updateData;
    Tools::PlayerPrefsProperty<std::int32_t> updateBarProgress;
    Tools::PlayerPrefsProperty<std::int32_t> passedLevelsCount;
    Tools::PlayerPrefsProperty<std::int32_t> firstBlockLevelNumber;
    std::array<float, 6> progressToInitValue;
    std::array<float, 6> progressToHalfValue;
};

}  // namespace Templates::UI
