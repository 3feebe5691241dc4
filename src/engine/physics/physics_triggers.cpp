#include <algorithm>

#include "engine/base/isolate.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_shapes.hpp"
#include "engine/world/world.hpp"

// Trigger stepping.
//
// Guarantees: once per physics step, OnTriggerEnter is told to every enabled behaviour of both
// objects of each trigger pair that touches now and did not touch in the step before; a pair
// enters again only after it has been apart for a step; colliders of one object never enter
// each other; handlers that move, add or remove colliders do not change what this step found.
//
// How: for each trigger, the tree gives the colliders near it, taken in creation order as a walk
// over every collider would meet them. The walk collects the touching pairs (by the colliders'
// handles, sorted, so a freed collider's pair simply never matches again) and the pairs that were
// not in last step's sorted list. Only after the walk are the entries told, through Refs, so a
// collider or behaviour destroyed by an earlier handler of the same step is skipped.

namespace engine {

namespace {

std::uint64_t Identity(const Object& object) {
    Handle handle = object.handle();
    return (static_cast<std::uint64_t>(handle.index) << 32) | handle.generation;
}

bool BoundsMeet(const Collider& a, const Collider& b) {
    Vec3 minA, maxA, minB, maxB;
    a.WorldBounds(minA, maxA);
    b.WorldBounds(minB, maxB);
    return minA.x <= maxB.x && minB.x <= maxA.x && minA.y <= maxB.y && minB.y <= maxA.y &&
           minA.z <= maxB.z && minB.z <= maxA.z;
}

// Tells every enabled behaviour of the object that other entered; the list is taken first, since
// a handler may add components.
void NotifyObject(World& world, GameObject& object, Collider& other) {
    std::vector<Ref<Component>> behaviours;
    for (const auto& component : object.components()) {
        behaviours.emplace_back(component.get());
    }
    Ref<Collider> otherRef(other);
    for (Ref<Component>& ref : behaviours) {
        Component* behaviour = ref.Get();
        Collider* entered = otherRef.Get();
        if (behaviour == nullptr || entered == nullptr || !behaviour->isActiveAndEnabled() ||
            behaviour->IsBeingDestroyed()) {
            continue;
        }
        Isolate(world.log(), [&] { behaviour->OnTriggerEnter(*entered); });
    }
}

}  // namespace

void Physics::StepTriggers() {
    Sync();
    // With no trigger there is nothing to enter; pairs of an earlier step are forgotten first.
    if (triggers_.empty()) {
        touching_.clear();
        return;
    }
    FindTouchingPairs();
    // Pairs of colliders that are gone or apart are forgotten here, so they can enter again.
    std::sort(nowTouching_.begin(), nowTouching_.end());
    std::swap(touching_, nowTouching_);
    TellEntries();
}

void Physics::FindTouchingPairs() {
    nowTouching_.clear();
    entered_.clear();
    for (Collider* trigger : triggers_) {
        if (TakesPart(*trigger)) {
            GatherNear(*trigger);
            PairWithNear(*trigger);
        }
    }
}

void Physics::GatherNear(const Collider& trigger) {
    Bounds near;
    trigger.WorldBounds(near.min, near.max);
    colliders_.clear();
    tree_.Query([&](const Bounds& box) { return box.Meets(near); },
                [&](void* item) {
                    auto* other = static_cast<Collider*>(item);
                    if (TakesPart(*other)) {
                        colliders_.push_back(other);
                    }
                });
    std::sort(colliders_.begin(), colliders_.end(), [](const Collider* a, const Collider* b) {
        return a->creationOrder() < b->creationOrder();
    });
}

void Physics::PairWithNear(Collider& trigger) {
    const WorldShape& triggerShape = trigger.worldShape();
    for (Collider* other : colliders_) {
        // Colliders of one object move together and never enter each other.
        if (&other->gameObject() == &trigger.gameObject() || !BoundsMeet(trigger, *other) ||
            !Overlaps(triggerShape, other->worldShape())) {
            continue;
        }
        std::uint64_t a = Identity(trigger);
        std::uint64_t b = Identity(*other);
        Pair pair = a < b ? Pair{a, b} : Pair{b, a};
        // Two triggers meet each other twice in this walk; the pair counts once.
        if (other->isTrigger() &&
            std::find(nowTouching_.begin(), nowTouching_.end(), pair) != nowTouching_.end()) {
            continue;
        }
        nowTouching_.push_back(pair);
        if (!std::binary_search(touching_.begin(), touching_.end(), pair)) {
            entered_.emplace_back(trigger, *other);
        }
    }
}

// Entries are told after the walk, so that handlers which move or remove colliders do not change
// what this step found.
void Physics::TellEntries() {
    for (auto& [triggerRef, otherRef] : entered_) {
        if (Collider* trigger = triggerRef.Get(); trigger != nullptr && otherRef) {
            NotifyObject(*world_, trigger->gameObject(), *otherRef);
        }
        if (Collider* other = otherRef.Get(); other != nullptr && triggerRef) {
            NotifyObject(*world_, other->gameObject(), *triggerRef);
        }
    }
}

}  // namespace engine
