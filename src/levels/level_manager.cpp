/*
 * Keeps the player's place in the level list and loads scenes by it. The place is held in three
 * saved values: the index into the list, the number shown to the player, and a flag set when the
 * linear order first runs past the end. While enabled, the manager answers the hub's next-scene
 * event by advancing the number, choosing and storing an index and loading that level; the restart
 * event reloads the open scene and leaves the saved values alone. LoadLastLevel resumes from the
 * stored index and repairs it if the list no longer contains it.
 */
#include "levels/level_manager.hpp"

#include <limits>

#include "engine/base/errors.hpp"
#include "engine/base/format.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/world.hpp"

namespace Templates::LevelManagement {

// The index counts from 0 and the shown number from 1. The strings are the keys of the saved
// values, so changing one cuts existing saves off from it.
LevelManager::LevelManager()
    : currentLevelIndexPrefs("CurrentLevelIndex", 0),
      currentDisplayLevelNumberPrefs("CurrentDisplayLevelNumber", 1),
      isCircleOfLevelsPassedPrefs("IsLevelCirclePassed", false) {}

std::span<const PlayableLevel> LevelManager::PlayableLevels() const {
    if (!levelsQueue) {
        throw engine::NullReferenceError("The level manager has no levels queue");
    }
    return levelsQueue->levels;
}

std::int32_t LevelManager::MaxLevelsCount() const {
    return static_cast<std::int32_t>(PlayableLevels().size());
}

// Without a repeatable level the result is the list's size, which is not a valid index; callers
// compare it with the count before using it.
std::int32_t LevelManager::FirstRepeatableLevelIndex() const {
    std::span<const PlayableLevel> levels = PlayableLevels();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].isRepeatable) {
            return static_cast<std::int32_t>(i);
        }
    }
    return static_cast<std::int32_t>(levels.size());
}

const PlayableLevel& LevelManager::LevelAt(std::int32_t index) const {
    std::span<const PlayableLevel> levels = PlayableLevels();
    if (index < 0 || static_cast<std::size_t>(index) >= levels.size()) {
        throw engine::OutOfRangeError(engine::Format(
            "Level index {0} is outside the level list of {1} levels", index, levels.size()));
    }
    return levels[static_cast<std::size_t>(index)];
}

// With a saved index of 7, five levels and the first repeatable one at 2, play resumes at 2; with
// no repeatable level it resumes at 0. An empty list still ends in the exception of LevelAt.
void LevelManager::LoadLastLevel() {
    const std::int32_t stored = CurrentLevelIndex();
    if (stored < 0 || stored >= MaxLevelsCount()) {
        // A shortened list or an edited store: the player goes on at the first level that may be
        // played again, and the store is mended so that the next start agrees.
        const std::int32_t first = FirstRepeatableLevelIndex();
        const std::int32_t resume = first < MaxLevelsCount() ? first : 0;
        world().log().Warning(
            "Saved level index {0} is outside the level list of {1} levels; resuming at level "
            "index {2}",
            stored, MaxLevelsCount(), resume);
        currentLevelIndexPrefs.SetValue(resume);
    }
    world().LoadScene(LevelAt(CurrentLevelIndex()).sceneName);
}

// Follows the linear order and changes nothing, so under random selection the level actually
// loaded next may differ.
std::int32_t LevelManager::GetNextLevelIndex() const {
    const std::int32_t next = CurrentLevelIndex() + 1;
    return next < MaxLevelsCount() ? next : FirstRepeatableLevelIndex();
}

// Maps a running count of levels, starting at 0, to a list index. With five levels and the first
// repeatable one at 2, counts 0 to 4 map to themselves, then 5, 6 and 7 give 2, 3 and 4, and 8
// gives 2 again.
std::int32_t LevelManager::GetLevelIndexFromLevelsCount(std::int32_t levelsCount) const {
    const std::int32_t count = MaxLevelsCount();
    if (levelsCount < count) {
        return levelsCount;
    }
    const std::int32_t first = FirstRepeatableLevelIndex();
    // Without a repeatable tail there is no level after the first pass to point at.
    if (first >= count) {
        throw engine::InvalidOperationError("The level list has no repeatable level");
    }
    // The check above also keeps the divisor from being zero.
    return first + (levelsCount - count) % (count - first);
}

// A level's kind is read from its scene name: the marker may stand anywhere in it, and case
// matters. Renaming a scene can therefore change its kind.
bool LevelManager::IsBossLevel(std::int32_t levelIndex) const {
    return LevelAt(levelIndex).sceneName.find(BossLevelsNameContainingPart) != std::string::npos;
}

bool LevelManager::IsBonusLevel(std::int32_t levelIndex) const {
    return LevelAt(levelIndex).sceneName.find(BonusLevelsNameContainingPart) != std::string::npos;
}

void LevelManager::OnEnable() {
    Observer& hub = Observer::Instance();
    hub.OnLoadNextScene.Add<&LevelManager::LoadNextLevel>(this);
    hub.OnRestartScene.Add<&LevelManager::RestartScene>(this);
    subscribedHub_ = &hub;
}

// Unsubscribes from the hub remembered by OnEnable, which need not be the current instance, and
// does nothing if that hub is gone.
void LevelManager::OnDisable() {
    if (Observer* hub = subscribedHub_.Get()) {
        hub->OnLoadNextScene.Remove<&LevelManager::LoadNextLevel>(this);
        hub->OnRestartScene.Remove<&LevelManager::RestartScene>(this);
    }
    subscribedHub_ = nullptr;
}

// The number must be advanced first: it depends on whether the level just finished is a bonus
// level, and UpdateLevelIndex overwrites the index that tells.
void LevelManager::LoadNextLevel() {
    IncreaseDisplayLevelNumber();
    const std::int32_t next = UpdateLevelIndex();
    world().LoadScene(LevelAt(next).sceneName);
}

// With countBonusLevels off, finishing a bonus level while 7 is shown leaves 7 for the next level.
void LevelManager::IncreaseDisplayLevelNumber() {
    const std::int32_t shown = CurrentDisplayLevelNumber();
    // The number stays at its largest value rather than wrap to a negative one.
    if ((countBonusLevels || !IsBonusLevel(CurrentLevelIndex())) &&
        shown < std::numeric_limits<std::int32_t>::max()) {
        currentDisplayLevelNumberPrefs.SetValue(shown + 1);
    }
}

std::int32_t LevelManager::UpdateLevelIndex() {
    const std::int32_t current = CurrentLevelIndex();
    const std::int32_t next =
        IsRandomSceneSelection() ? RandomNotThisLevel(current) : UpdateIndexAsLinear(current);
    // An index that names no level is refused before it is stored, so the saved game stays
    // loadable.
    LevelAt(next);
    currentLevelIndexPrefs.SetValue(next);
    world().log().Info("<color=red> Saved current level index == {0} </color>", next);
    return CurrentLevelIndex();
}

// RandomAfterLinear stays linear until UpdateIndexAsLinear sets the flag. The step that wraps past
// the end is itself still linear; random choice begins with the one after it.
bool LevelManager::IsRandomSceneSelection() const {
    switch (scenesLoadType) {
        case ScenesLoadType::Random:
            return true;
        case ScenesLoadType::RandomAfterLinear:
            return isCircleOfLevelsPassedPrefs.Value();
        case ScenesLoadType::Linear:
            break;
    }
    return false;
}

std::int32_t LevelManager::RandomNotThisLevel(std::int32_t current) const {
    const std::int32_t count = MaxLevelsCount();
    if (count < 2) {
        throw engine::InvalidOperationError("Random level choice needs at least two levels");
    }
    // Drawing from one slot fewer and stepping over the current index makes every other level
    // equally likely.
    std::int32_t index = world().random().Range(0, count - 1);
    // With five levels and current index 2 the draw is 0 to 3: 0 and 1 stand, while 2 and 3 become
    // 3 and 4.
    if (index >= current) {
        ++index;
    }
    return index;
}

// On the first pass the very next level is taken, repeatable or not. Passing the end sets the
// flag, and from then on levels that are not repeatable are skipped: with four levels of which 2
// and 3 are repeatable, index 3 wraps to 0, passes over 0 and 1 and returns 2. A list of one
// repeatable level returns that level again.
std::int32_t LevelManager::UpdateIndexAsLinear(std::int32_t index) {
    const std::int32_t count = MaxLevelsCount();
    // One step past every level is enough to find a repeatable one, if the list has any.
    for (std::int32_t step = 0; step <= count; ++step) {
        ++index;
        if (index >= count) {
            isCircleOfLevelsPassedPrefs.SetValue(true);
            index = 0;
        }
        if (!isCircleOfLevelsPassedPrefs.Value() || LevelAt(index).isRepeatable) {
            return index;
        }
    }
    throw engine::InvalidOperationError("The level list has no repeatable level");
}

// Goes by the open scene's build index, not the saved level index, so it reloads whatever scene is
// active.
void LevelManager::RestartScene() {
    world().LoadScene(world().activeScene().buildIndex());
}

void LevelManager::Reflect(engine::TypeBuilder<LevelManager>& type) {
    type.Field<&LevelManager::scenesLoadType>("scenesLoadType")
        .Field<&LevelManager::levelsQueue>("levelsQueue")
        .Field<&LevelManager::countBonusLevels>("countBonusLevels");
}

}  // namespace Templates::LevelManagement
