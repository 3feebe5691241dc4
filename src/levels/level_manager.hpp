#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "core/observer.hpp"
#include "core/player_prefs_property.hpp"
#include "core/singleton.hpp"
#include "levels/levels_queue.hpp"
#include "levels/scenes_load_type.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::LevelManagement {

// The level sequence over the game's scenes: which level the player is on, which number to show,
// and which level comes next. Everything that outlives a scene is in the preference store.
class LevelManager : public Singleton<LevelManager> {
public:
    ENGINE_TYPE_NAME("Templates.LevelManagement.LevelManager")

    static constexpr std::string_view BossLevelsNameContainingPart = "Boss";
    static constexpr std::string_view BonusLevelsNameContainingPart = "Bonus";

    LevelManager();

    ScenesLoadType scenesLoadType = ScenesLoadType::Linear;
    std::shared_ptr<const LevelsQueue> levelsQueue;
    bool countBonusLevels = false;

    std::span<const PlayableLevel> PlayableLevels() const;
    std::int32_t MaxLevelsCount() const;
    std::int32_t FirstRepeatableLevelIndex() const;
    std::int32_t CurrentLevelIndex() const { return currentLevelIndexPrefs.Value(); }
    std::int32_t CurrentDisplayLevelNumber() const {
        return currentDisplayLevelNumberPrefs.Value();
    }

    void LoadLastLevel();
    void SetCurrentLevelIndex(std::int32_t index) { currentLevelIndexPrefs.SetValue(index); }
    std::int32_t GetNextLevelIndex() const;
    std::int32_t GetLevelIndexFromLevelsCount(std::int32_t levelsCount) const;
    bool IsBossLevel(std::int32_t levelIndex) const;
    bool IsBonusLevel(std::int32_t levelIndex) const;

    static void Reflect(engine::TypeBuilder<LevelManager>& type);

    void OnEnable() override;
    void OnDisable() override;

private:
    void LoadNextLevel();
    void IncreaseDisplayLevelNumber();
    std::int32_t UpdateLevelIndex();
    bool IsRandomSceneSelection() const;
    std::int32_t RandomNotThisLevel(std::int32_t current) const;
    std::int32_t UpdateIndexAsLinear(std::int32_t index);
    void RestartScene();

    // The level at an index; an index outside the list is an error rather than a stray read.
    const PlayableLevel& LevelAt(std::int32_t index) const;

    Tools::PlayerPrefsProperty<std::int32_t> currentLevelIndexPrefs;
    Tools::PlayerPrefsProperty<std::int32_t> currentDisplayLevelNumberPrefs;
    Tools::PlayerPrefsProperty<bool> isCircleOfLevelsPassedPrefs;

    // The hub the handlers went to, so that disabling takes them out of that same hub.
    engine::Ref<Observer> subscribedHub_;
};

}  // namespace Templates::LevelManagement
