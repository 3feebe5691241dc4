#include "levels/register.hpp"

#include "engine/reflection/reflection.hpp"
#include "levels/finish.hpp"
#include "levels/level_manager.hpp"
#include "levels/preloader.hpp"
#include "levels/start_on_click.hpp"

namespace Templates {

namespace LevelManagement {

void PlayableLevel::Reflect(engine::TypeBuilder<PlayableLevel>& type) {
    type.Field<&PlayableLevel::sceneName>("sceneName")
        .Field<&PlayableLevel::isRepeatable>("isRepeatable");
}

void LevelsQueue::Reflect(engine::TypeBuilder<LevelsQueue>& type) {
    type.Field<&LevelsQueue::levels>("levels");
}

void LevelManager::Reflect(engine::TypeBuilder<LevelManager>& type) {
    type.Field<&LevelManager::scenesLoadType>("scenesLoadType")
        .Field<&LevelManager::levelsQueue>("levelsQueue")
        .Field<&LevelManager::countBonusLevels>("countBonusLevels");
}

}  // namespace LevelManagement

void Preloader::Reflect(engine::TypeBuilder<Preloader>& type) {
    type.Field<&Preloader::levelManager>("levelManager");
}

void Finish::Reflect(engine::TypeBuilder<Finish>& type) {
    type.Field<&Finish::callWin>("callWin").Field<&Finish::delay>("delay");
}

void RegisterLevelsTypes(engine::TypeRegistry& registry) {
    registry.Record<LevelManagement::PlayableLevel>(LevelManagement::PlayableLevel::kTypeName);
    registry.Asset<LevelManagement::LevelsQueue>(LevelManagement::LevelsQueue::kTypeName);
    registry.Component<LevelManagement::LevelManager>();
    registry.Component<Preloader>();
    registry.Component<UI::StartOnClick>();
    registry.Component<Finish>();
}

}  // namespace Templates
