/*
 * Finds the trigger contacts of one physics step and tells both objects about the new ones.
 * StepTriggers tests each trigger against the live colliders, by world bounds and then by shape,
 * and notes each touching pair as two ordered identities. A pair missing from touching_, the
 * sorted list left by the step before, is an entry. Handlers run last, when touching_ already
 * holds this step's pairs.
 */
#include <algorithm>

#include "engine/collider.hpp"
#include "engine/isolate.hpp"
#include "engine/physics.hpp"
#include "engine/physics_shapes.hpp"
#include "engine/world.hpp"

namespace engine {

namespace {

// Index 2 with generation 5 gives 0x200000005, so a reused index with a new generation is another
// identity.
std::uint64_t Identity(const Object& object) {
    Handle handle = object.handle();
    return (static_cast<std::uint64_t>(handle.index) << 32) | handle.generation;
}

// The comparisons are inclusive, so boxes that only share a face still meet.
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
        // Looked at again for each behaviour, since an earlier handler may have destroyed the
        // collider or disabled this behaviour.
        if (behaviour == nullptr || entered == nullptr || !behaviour->isActiveAndEnabled() ||
            behaviour->IsBeingDestroyed()) {
            continue;
        }
        Isolate(world.log(), [&] { behaviour->OnTriggerEnter(*entered); });
    }
}

}  // namespace

void Physics::StepTriggers() {
    std::vector<Collider*> colliders = LiveColliders();
    std::vector<Pair> touching;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entered;
    for (Collider* trigger : colliders) {
        if (!trigger->isTrigger) {
            continue;
        }
        WorldShape triggerShape = WorldShapeOf(*trigger);
        for (Collider* other : colliders) {
            // Colliders of one object move together and never enter each other.
            if (&other->gameObject() == &trigger->gameObject() || !BoundsMeet(*trigger, *other) ||
                !Overlaps(triggerShape, WorldShapeOf(*other))) {
                continue;
            }
            std::uint64_t a = Identity(*trigger);
            std::uint64_t b = Identity(*other);
            // The smaller identity goes first, so 7 and 3 give {3, 7} from either side.
            Pair pair = a < b ? Pair{a, b} : Pair{b, a};
            // Two triggers meet each other twice in this walk; the pair counts once.
            if (other->isTrigger &&
                std::find(touching.begin(), touching.end(), pair) != touching.end()) {
                continue;
            }
            touching.push_back(pair);
            if (!std::binary_search(touching_.begin(), touching_.end(), pair)) {
                entered.emplace_back(trigger, other);
            }
        }
    }
    // The binary_search of the next step needs this order.
    std::sort(touching.begin(), touching.end());
    touching_ = std::move(touching);
    for (auto& [triggerRef, otherRef] : entered) {
        if (Collider* trigger = triggerRef.Get(); trigger != nullptr && otherRef) {
            NotifyObject(*world_, trigger->gameObject(), *otherRef);
        }
        if (Collider* other = otherRef.Get(); other != nullptr && triggerRef) {
            NotifyObject(*world_, other->gameObject(), *triggerRef);
        }
    }
}

}  // namespace engine
