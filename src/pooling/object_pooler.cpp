/*
 * Hands out game objects by pool tag and takes them back for reuse instead of destroying them.
 * Initialisation turns the configured pools and groups into dictionaries, which must be filled
 * before a spawn can find its tag. The group spawns only choose a tag and then go through
 * SpawnObject, which takes an idle object from the pool's queue or instantiates the prefab.
 * ReturnObject deactivates an object and queues it again; delayed returns wait in pendingReturns_
 * until a timer calls ReturnDue, which ends in the same ReturnObject.
 */
#include "pooling/object_pooler.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/errors.hpp"
#include "engine/base/format.hpp"
#include "engine/content/content_build.hpp"
#include "engine/content/content_model.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"

namespace {

// Room for the returns of a few coin flights at once, so that steady play does not grow the list.
constexpr std::size_t kPendingReturnsReserve = 64;

engine::KeyNotFoundError MissingKey(std::string_view key) {
    return engine::KeyNotFoundError("The given key '" + std::string(key) +
                                    "' was not present in the dictionary.");
}

}  // namespace

void ObjectPooler::Reflect(engine::TypeBuilder<ObjectPooler>& type) {
    type.Field<&ObjectPooler::pools>("pools").Field<&ObjectPooler::poolGroups>("poolGroups");
}

void ObjectPooler::OnCreate() {
    pendingReturns_.reserve(kPendingReturnsReserve);
    InitializePooler();
}

void ObjectPooler::InitializePooler() {
    InitializeSingleObjectPools();
    InitializeObjectPoolGroups();
}

void ObjectPooler::InitializeSingleObjectPools() {
    // Running this again forgets the idle queues and holders, so later spawns instantiate new
    // objects under new holders.
    poolsDictionary.clear();
    for (const std::shared_ptr<const Pool>& pool : pools) {
        if (!pool) {
            continue;
        }
        std::string tag = pool->nameAsTag ? pool->PrefabName() : pool->poolTag;
        // A second pool under one tag ends the initialisation there, as a map refuses the key.
        if (poolsDictionary.contains(tag)) {
            throw engine::ArgumentError("An item with the same key has already been added. Key: " +
                                        tag);
        }
        poolsDictionary.emplace(std::move(tag), PoolState{pool, {}, {}});
    }
}

void ObjectPooler::InitializeObjectPoolGroups() {
    poolGroupsDictionary.clear();
    groupTagToHisPoolTagsDictionary.clear();
    for (const std::shared_ptr<const PoolGroup>& group : poolGroups) {
        if (!group) {
            continue;
        }
        if (poolGroupsDictionary.contains(group->groupTag)) {
            throw engine::ArgumentError("An item with the same key has already been added. Key: " +
                                        group->groupTag);
        }
        // The total weight is worked out once here; a later change to the group's weights reaches
        // the draw's range only after another initialisation.
        poolGroupsDictionary.emplace(group->groupTag,
                                     GroupState{group, group->CalculateTotalWeight()});
        // The tags as the pools' initialisation resolved them, duplicates kept.
        std::vector<std::string> tags;
        // Each entry adds exactly one tag, even without a pool, so that tags[i] belongs to
        // poolsInGroup[i]. The weighted draw relies on this pairing; skipping an entry would shift
        // the later ones to the wrong pools.
        for (const WeightedPool& entry : group->poolsInGroup) {
            const Pool* pool = entry.pool.get();
            tags.push_back(pool == nullptr   ? std::string()
                           : pool->nameAsTag ? pool->PrefabName()
                                             : pool->poolTag);
        }
        groupTagToHisPoolTagsDictionary.emplace(group->groupTag, std::move(tags));
    }
}

// Appends to pools each pool that a group uses but the list lacks, comparing by pointer, so a pool
// shared by two groups is added once. This changes only the list: the new pools can be spawned
// from after InitializeSingleObjectPools has run again.
void ObjectPooler::TryResolveUnassignedPools() {
    for (const std::shared_ptr<const PoolGroup>& group : poolGroups) {
        if (!group) {
            continue;
        }
        for (const WeightedPool& entry : group->poolsInGroup) {
            if (!entry.pool || std::find(pools.begin(), pools.end(), entry.pool) != pools.end()) {
                continue;
            }
            world().log().Warning("There is " + entry.pool->poolTag + " pool in " +
                                  group->groupTag +
                                  " pool group, but not in Pools! Added "
                                  "automatically.");
            pools.push_back(entry.pool);
        }
    }
}

// Only logs; it neither throws nor tells the caller the outcome. The lookup in PoolOf that follows
// it is what stops an unknown tag.
void ObjectPooler::TryFindPoolTag(std::string_view poolTag) const {
    if (!poolsDictionary.contains(poolTag)) {
        world().log().Error("Threse is no pool with pooltag == " + std::string(poolTag));
    }
}

void ObjectPooler::TryFindGroupTag(std::string_view groupTag) const {
    if (!poolGroupsDictionary.contains(groupTag)) {
        world().log().Error("Threse is no poolgroup with grouptag == " + std::string(groupTag));
    }
}

ObjectPooler::PoolState& ObjectPooler::PoolOf(std::string_view poolTag) {
    auto found = poolsDictionary.find(poolTag);
    if (found == poolsDictionary.end()) {
        throw MissingKey(poolTag);
    }
    return found->second;
}

const ObjectPooler::GroupState& ObjectPooler::GroupOf(std::string_view groupTag) const {
    auto found = poolGroupsDictionary.find(groupTag);
    if (found == poolGroupsDictionary.end()) {
        throw MissingKey(groupTag);
    }
    return found->second;
}

// The holder is the parent of the pool's instances, made at the first instantiation: tag "Coin"
// gives an object named "CoinPool" under the pooler. If it has been destroyed since, the reference
// yields null and a new one is made.
engine::Transform& ObjectPooler::HolderOf(PoolState& state, std::string_view poolTag) {
    if (engine::Transform* holder = state.parent.Get()) {
        return *holder;
    }
    engine::GameObject& holder = world().CreateObject(std::string(poolTag) + "Pool");
    holder.transform().SetParent(&transform());
    state.parent = &holder.transform();
    return holder.transform();
}

// Takes the object that has been idle longest. There is no upper limit: when the queue holds no
// live object, another instance is made. A reused object is only activated here, so it keeps the
// position and rotation it has unless the caller uses the overload that places it.
engine::GameObject& ObjectPooler::SpawnObject(std::string_view poolTag) {
    TryFindPoolTag(poolTag);
    PoolState& state = PoolOf(poolTag);
    engine::GameObject* object = nullptr;
    // Idle objects that were destroyed meanwhile are passed over.
    while (!state.poolQueue.empty() && object == nullptr) {
        object = state.poolQueue.front().Get();
        state.poolQueue.erase(state.poolQueue.begin());
    }
    if (object != nullptr) {
        object->SetActive(true);
    } else {
        if (!state.pool->prefab) {
            throw engine::NullReferenceError("The pool " + std::string(poolTag) + " has no prefab");
        }
        engine::Transform& holder = HolderOf(state, poolTag);
        object = &engine::Instantiate(world(), *state.pool->prefab, &holder);
        object->SetName(state.pool->PrefabName());
    }
    // Reused and new objects alike get a return scheduled, at each spawn.
    if (state.pool->autoReturn) {
        DelayedReturnObject(*object, poolTag, state.pool->autoReturnDelay);
    }
    return *object;
}

void ObjectPooler::Place(engine::GameObject& object, engine::Vec3 position, engine::Quat rotation) {
    object.transform().SetPosition(position);
    object.transform().SetRotation(rotation);
}

engine::GameObject& ObjectPooler::SpawnObject(std::string_view poolTag, engine::Vec3 position,
                                              engine::Quat rotation) {
    engine::GameObject& object = SpawnObject(poolTag);
    Place(object, position, rotation);
    return object;
}

// A set randomRange replaces the world's random source for both kinds of group draw; it has to
// keep the same half-open range.
int ObjectPooler::Draw(int minInclusive, int maxExclusive) {
    return randomRange ? randomRange(minInclusive, maxExclusive)
                       : world().random().Range(minInclusive, maxExclusive);
}

// Ignores weights: each entry is equally likely, and a pool listed twice in a group of four comes
// up half the time.
engine::GameObject& ObjectPooler::SpawnRandomObject(std::string_view groupTag) {
    TryFindGroupTag(groupTag);
    // Called for its throw alone. Both group dictionaries are filled from the same groups, so once
    // this passes, the unchecked find below has a result.
    GroupOf(groupTag);
    const std::vector<std::string>& tags = groupTagToHisPoolTagsDictionary.find(groupTag)->second;
    const int index = Draw(0, static_cast<int>(tags.size()));
    // Stops an empty group, where no index is valid, and a randomRange that answers outside the
    // range it was given.
    if (index < 0 || static_cast<std::size_t>(index) >= tags.size()) {
        throw engine::OutOfRangeError(
            "Index was out of range. Must be non-negative and less than the size of the "
            "collection. (Parameter 'index')");
    }
    return SpawnObject(tags[static_cast<std::size_t>(index)]);
}

engine::GameObject& ObjectPooler::SpawnRandomObject(std::string_view groupTag,
                                                    engine::Vec3 position, engine::Quat rotation) {
    engine::GameObject& object = SpawnRandomObject(groupTag);
    Place(object, position, rotation);
    return object;
}

engine::GameObject* ObjectPooler::SpawnWeightedRandomObject(std::string_view groupTag) {
    TryFindGroupTag(groupTag);
    const GroupState& state = GroupOf(groupTag);
    // Both ends are included: the first entry wins for 0..w1, each later entry k for its w_k. A
    // total at the top of the integer loses its last outcome rather than wrap.
    const std::int32_t total = state.totalWeight;
    // With weights 3 and 5 and a total of 8, the draw gives 0 to 8. Values 0 to 3 pick the first
    // entry; 4 to 8 become 1 to 5 after subtracting 3 and pick the second. So the first entry has
    // four outcomes out of nine, not three out of eight.
    std::int64_t r = Draw(0, total < std::numeric_limits<std::int32_t>::max() ? total + 1 : total);
    const std::vector<std::string>& tags = groupTagToHisPoolTagsDictionary.find(groupTag)->second;
    const auto& entries = state.group->poolsInGroup;
    for (std::size_t i = 0; i < entries.size() && i < tags.size(); ++i) {
        if (entries[i].weight >= r) {
            // An entry without a pool has the empty tag, which the pool check reports.
            return &SpawnObject(tags[i]);
        }
        r -= entries[i].weight;
    }
    // Reached when no entry covers the draw, as with an empty group. Callers must be ready for
    // null, and the logged number is what remains of the draw after the subtractions.
    world().log().Error("Return null with {0} weight. Maybe weight are not assigned.", r);
    return nullptr;
}

engine::GameObject* ObjectPooler::SpawnWeightedRandomObject(std::string_view groupTag,
                                                            engine::Vec3 position,
                                                            engine::Quat rotation) {
    engine::GameObject* object = SpawnWeightedRandomObject(groupTag);
    if (object != nullptr) {
        Place(*object, position, rotation);
    }
    return object;
}

void ObjectPooler::ReturnObject(engine::GameObject& object, std::string_view poolTag) {
    TryFindPoolTag(poolTag);
    PoolState& state = PoolOf(poolTag);
    engine::Ref<engine::GameObject> ref(object);
    // A second return of an idle object is ignored. Queued twice, it would be handed to two
    // callers at once.
    if (std::find(state.poolQueue.begin(), state.poolQueue.end(), ref) != state.poolQueue.end()) {
        return;
    }
    object.SetActive(false);
    state.poolQueue.push_back(ref);
}

void ObjectPooler::DelayedReturnObject(engine::GameObject& object, std::string_view poolTag,
                                       float delay) {
    engine::World& world = this->world();
    // The delay is checked before anything is recorded, as the asynchronous delayed call checks
    // it: a delay that is no number, or one longer than the timer can wait, returns nothing.
    const double rounded = std::round(static_cast<double>(delay) * 1000.0);
    // This test has to come before the range test, since NaN compares false with any limit and
    // would pass it.
    if (!std::isfinite(rounded)) {
        throw engine::ArgumentError(
            engine::Format("The delay {0} s is not a finite number of seconds", delay));
    }
    if (rounded > static_cast<double>(engine::TimerQueue::kMaxDelayMilliseconds)) {
        throw engine::OutOfRangeError(engine::Format(
            "The delay {0} s is longer than the timer can wait ({1} s)", delay,
            static_cast<double>(engine::TimerQueue::kMaxDelayMilliseconds) / 1000.0));
    }
    const auto milliseconds = static_cast<std::int64_t>(rounded);
    // Negative delays and those that round to zero, such as 0.0004 s, return the object at once
    // without a timer.
    if (milliseconds <= 0) {
        TryFindPoolTag(poolTag);
        ReturnObject(object, poolTag);
        return;
    }
    // The returns wait in the pooler's own list; the timer carries only the pooler's bound
    // handler (never called once the pooler is gone), so scheduling one allocates nothing.
    const double deadline = world.time().realTime() + static_cast<double>(milliseconds) / 1000.0;
    pendingReturns_.push_back(
        {deadline, engine::Ref<engine::GameObject>(object), std::string(poolTag)});
    world.timers().Schedule(world.time().realTime(), milliseconds,
                            engine::Callback<>::Bind<&ObjectPooler::ReturnDue>(this));
}

// Runs the returns that are due, in the order their deadlines come; each timer that fires takes
// the returns due by then, its own among them.
void ObjectPooler::ReturnDue() {
    // The small margin lets a deadline that differs from the clock only by floating-point rounding
    // still count as due.
    const double now = world().time().realTime() + 1e-9;
    while (true) {
        // The list is kept in the order of scheduling, not of deadlines, so each round searches it
        // whole. For equal deadlines min_element gives the first, which is the one scheduled
        // earlier.
        auto due = std::min_element(
            pendingReturns_.begin(), pendingReturns_.end(),
            [](const PendingReturn& a, const PendingReturn& b) { return a.deadline < b.deadline; });
        if (due == pendingReturns_.end() || due->deadline > now) {
            return;
        }
        // The entry is moved out and erased before the return runs, because deactivating an object
        // may lead to code that schedules further returns, and growing the list would invalidate
        // the iterator.
        PendingReturn pending = std::move(*due);
        pendingReturns_.erase(due);
        // An object destroyed while it waited is dropped silently.
        if (engine::GameObject* object = pending.object.Get()) {
            TryFindPoolTag(pending.poolTag);
            ReturnObject(*object, pending.poolTag);
        }
    }
}

// Lists the queue in the order of reuse. Objects destroyed while idle appear as null pointers, and
// an unknown tag gives an empty list without a log line.
std::vector<engine::GameObject*> ObjectPooler::IdleObjects(std::string_view poolTag) const {
    std::vector<engine::GameObject*> idle;
    auto found = poolsDictionary.find(poolTag);
    if (found != poolsDictionary.end()) {
        for (const auto& ref : found->second.poolQueue) {
            idle.push_back(ref.Get());
        }
    }
    return idle;
}

std::int32_t ObjectPooler::TotalWeight(std::string_view groupTag) const {
    auto found = poolGroupsDictionary.find(groupTag);
    // Zero can mean an unknown group as well as one whose weights add up to nothing.
    return found != poolGroupsDictionary.end() ? found->second.totalWeight : 0;
}
