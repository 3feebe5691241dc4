#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.hpp"
#include "engine/base/math.hpp"
#include "pooling/pool.hpp"

namespace engine {
class GameObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

// Reusable scene objects made from templates: handed out by the tag of a pool or drawn from a pool
// group, and taken back by tag, at once or after a delay of real time. One pooler per scene.
class ObjectPooler : public ObjectPoolerSingleton::PoolerSingleton<ObjectPooler> {
public:
    ENGINE_TYPE_NAME("ObjectPooler")

    // A uniform integer in [minInclusive, maxExclusive); the world's random source by default.
    using RandomRange = std::function<int(int minInclusive, int maxExclusive)>;

    std::vector<std::shared_ptr<const Pool>> pools;
    std::vector<std::shared_ptr<const PoolGroup>> poolGroups;
    RandomRange randomRange;

    void InitializePooler();
    void TryResolveUnassignedPools();

    engine::GameObject& SpawnObject(std::string_view poolTag);
    engine::GameObject& SpawnObject(std::string_view poolTag, engine::Vec3 position,
                                    engine::Quat rotation);
    engine::GameObject& SpawnRandomObject(std::string_view groupTag);
    engine::GameObject& SpawnRandomObject(std::string_view groupTag, engine::Vec3 position,
                                          engine::Quat rotation);
    engine::GameObject* SpawnWeightedRandomObject(std::string_view groupTag);
    engine::GameObject* SpawnWeightedRandomObject(std::string_view groupTag, engine::Vec3 position,
                                                  engine::Quat rotation);
    void ReturnObject(engine::GameObject& object, std::string_view poolTag);
    void DelayedReturnObject(engine::GameObject& object, std::string_view poolTag, float delay);

    // The idle objects of a pool, oldest first; empty for an unknown tag.
    std::vector<engine::GameObject*> IdleObjects(std::string_view poolTag) const;
    std::int32_t TotalWeight(std::string_view groupTag) const;

    static void Reflect(engine::TypeBuilder<ObjectPooler>& type);

    void OnCreate() override;

private:
    // A pool as this pooler runs it.
    struct PoolState {
        std::shared_ptr<const Pool> pool;
        std::vector<engine::Ref<engine::GameObject>> poolQueue;
        engine::Ref<engine::Transform> parent;
    };
    struct GroupState {
        std::shared_ptr<const PoolGroup> group;
        std::int32_t totalWeight = 0;
    };
    struct PendingReturn {
        double deadline;
        engine::Ref<engine::GameObject> object;
        std::string poolTag;
    };

    void InitializeSingleObjectPools();
    void InitializeObjectPoolGroups();
    void TryFindPoolTag(std::string_view poolTag) const;
    void TryFindGroupTag(std::string_view groupTag) const;
    PoolState& PoolOf(std::string_view poolTag);
    const GroupState& GroupOf(std::string_view groupTag) const;
    engine::Transform& HolderOf(PoolState& state, std::string_view poolTag);
    int Draw(int minInclusive, int maxExclusive);
    void ReturnDue();
    static void Place(engine::GameObject& object, engine::Vec3 position, engine::Quat rotation);

    std::map<std::string, PoolState, std::less<>> poolsDictionary;
    std::map<std::string, GroupState, std::less<>> poolGroupsDictionary;
    std::map<std::string, std::vector<std::string>, std::less<>> groupTagToHisPoolTagsDictionary;
    std::vector<PendingReturn> pendingReturns_;
};
