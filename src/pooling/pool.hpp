#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/value_io.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// One pool as authored: what it makes and under which tag it is asked for. The pooler keeps the
// pool's run-time state (resolved tag, idle objects, holder) itself, so the shared asset stays as
// loaded.
struct Pool {
    static constexpr std::string_view kTypeName = "Pool";

    engine::TemplateRef prefab;
    bool nameAsTag = true;
    std::string poolTag;
    bool autoReturn = false;
    float autoReturnDelay = 1.0f;

    // The template's own name, which every instance bears; empty without a template.
    std::string PrefabName() const;

    static void Reflect(engine::TypeBuilder<Pool>& type);
};

// A pool of a group with its share of weighted draws.
struct WeightedPool {
    static constexpr std::string_view kTypeName = "WeightedPool";

    std::int32_t weight = 0;
    std::shared_ptr<const Pool> pool;

    static void Reflect(engine::TypeBuilder<WeightedPool>& type);
};

// Pools drawn from together, uniformly or by weight.
struct PoolGroup {
    static constexpr std::string_view kTypeName = "PoolGroup";

    std::string groupTag;
    std::vector<WeightedPool> poolsInGroup;

    // The sum of the entries' weights, in entry order.
    std::int32_t CalculateTotalWeight() const;

    static void Reflect(engine::TypeBuilder<PoolGroup>& type);
};
