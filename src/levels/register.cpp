/*
 * Enters the level types in the type registry as records, an asset or components, so one call
 * covers the whole group.
 */
#include "levels/register.hpp"

#include "engine/reflection/reflection.hpp"
#include "levels/finish_trigger.hpp"
#include "levels/global_level_progress_bar.hpp"
#include "levels/level_manager.hpp"
#include "levels/level_progress_bar.hpp"
#include "levels/levels_queue.hpp"
#include "levels/preloader.hpp"
#include "levels/start_on_click.hpp"

namespace Templates {

void RegisterLevelsTypes(engine::TypeRegistry& registry) {
    // The entry type goes in ahead of the list asset whose vector holds it.
    registry.Record<LevelManagement::PlayableLevel>(LevelManagement::PlayableLevel::kTypeName);
    registry.Asset<LevelManagement::LevelsQueue>(LevelManagement::LevelsQueue::kTypeName);
    registry.Component<LevelManagement::LevelManager>();
    registry.Component<Preloader>();
    registry.Component<UI::StartOnClick>();
    registry.Component<Finish>();
    // This nested record passes its kTypeName explicitly, as the other record and the asset do;
    // components pass no name here.
    registry.Record<UI::GlobalLevelProgressBar::GlobalLevelProgressBarBlock>(
        UI::GlobalLevelProgressBar::GlobalLevelProgressBarBlock::kTypeName);
    registry.Component<UI::GlobalLevelProgressBar>();
    registry.Component<UI::LevelProgressBar>();
}

}  // namespace Templates
