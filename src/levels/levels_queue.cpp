/*
 * Binds the level list and its entries to the field names that reflection knows them by, both
 * entry fields on one builder.
 */
#include "levels/levels_queue.hpp"

#include "engine/reflection/reflection.hpp"

namespace Templates::LevelManagement {

void PlayableLevel::Reflect(engine::TypeBuilder<PlayableLevel>& type) {
    type.Field<&PlayableLevel::sceneName>("sceneName")
        .Field<&PlayableLevel::isRepeatable>("isRepeatable");
}

void LevelsQueue::Reflect(engine::TypeBuilder<LevelsQueue>& type) {
    type.Field<&LevelsQueue::levels>("levels");
}

}  // namespace Templates::LevelManagement
