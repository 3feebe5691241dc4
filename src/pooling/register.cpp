/*
 * Enters pools and pool groups as assets, the weighted entry as a record, and the pooler and
 * spawner as scene components.
 */
#include "pooling/register.hpp"

#include "engine/reflection/reflection.hpp"
#include "pooling/object_pooler.hpp"
#include "pooling/pool.hpp"
#include "pooling/spawner.hpp"

void RegisterPoolingTypes(engine::TypeRegistry& registry) {
    registry.Asset<Pool>(Pool::kTypeName);
    registry.Record<WeightedPool>(WeightedPool::kTypeName);
    registry.Asset<PoolGroup>(PoolGroup::kTypeName);
    registry.Component<ObjectPooler>();
    registry.Component<Spawner>();
}
