/*
 * Binds the authored pool and group fields to the names content uses for them, and works out a
 * template's name and a group's weight sum afresh on each call, so neither can go stale.
 */
#include "pooling/pool.hpp"

#include "engine/base/saturating.hpp"
#include "engine/content/content_model.hpp"
#include "engine/reflection/reflection.hpp"

std::string Pool::PrefabName() const {
    return prefab ? prefab->root().name : std::string();
}

void Pool::Reflect(engine::TypeBuilder<Pool>& type) {
    type.Field<&Pool::prefab>("prefab")
        .Field<&Pool::nameAsTag>("nameAsTag")
        .Field<&Pool::poolTag>("poolTag")
        .Field<&Pool::autoReturn>("autoReturn")
        .Field<&Pool::autoReturnDelay>("autoReturnDelay");
}

void WeightedPool::Reflect(engine::TypeBuilder<WeightedPool>& type) {
    type.Field<&WeightedPool::weight>("weight").Field<&WeightedPool::pool>("pool");
}

std::int32_t PoolGroup::CalculateTotalWeight() const {
    std::int32_t total = 0;
    for (const WeightedPool& entry : poolsInGroup) {
        // Plain signed addition would be undefined on overflow. Weights 5, 0 and 3 give 8; an
        // empty group gives 0.
        total = engine::SaturatingAdd(total, entry.weight);
    }
    return total;
}

void PoolGroup::Reflect(engine::TypeBuilder<PoolGroup>& type) {
    type.Field<&PoolGroup::groupTag>("groupTag").Field<&PoolGroup::poolsInGroup>("poolsInGroup");
}
