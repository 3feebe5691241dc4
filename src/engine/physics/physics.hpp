#pragma once

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/physics/bounds_tree.hpp"
#include "engine/world/frame_phase.hpp"
#include "engine/world/object.hpp"

namespace engine {

class World;
class Collider;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{};
    Vec3 normal{};
    float distance = 0;
};

namespace PhysicsLayers {
inline constexpr int IgnoreRaycast = 2;
inline constexpr int AllLayers = -1;
// Every layer but the ignore-ray-cast one.
inline constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycast);
}  // namespace PhysicsLayers

// Geometric queries over the colliders of active objects in the loaded scenes, and trigger entry
// at each physics step. A world service: world.Extension<Physics>(). It keeps the created
// colliders in a tree of boxes, so that a query visits only the colliders near its ray or ball;
// before each query it refits the colliders whose transforms reported a move. Answers do not
// depend on the tree's shape: the nearest hit of equal distances is the oldest collider, and
// lists come in creation order. The trigger step costs nothing while no collider is a trigger
// and no pair is left from an earlier step.
class Physics {
public:
    static constexpr WorldService kWorldService = WorldService::Triggers;

    explicit Physics(World& world);
    // The physics step hook holds this service's address.
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // The nearest collider (trigger or not) on a layer of the mask that the ray meets within
    // maxDistance; a ray starting inside a shape hits it at distance 0.
    bool Raycast(const Ray& ray, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity(),
                 int layerMask = PhysicsLayers::DefaultRaycastLayers) const;
    // The colliders on a layer of the mask that touch the ball, in creation order.
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius,
                                         int layerMask = PhysicsLayers::AllLayers) const;
    // The same into a list the caller keeps (cleared first), which allocates nothing once it has
    // room; answers how many were found.
    std::size_t OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& results,
                              int layerMask = PhysicsLayers::AllLayers) const;

    // Kept up by the colliders themselves.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void TriggerChanged(Collider& collider);
    void Moved(Collider& collider) const;
    std::size_t colliderCount() const { return all_.size(); }
    // The depth of the tree of boxes, which stays near the logarithm of the collider count.
    int treeHeight() const { return tree_.height(); }

private:
    // A trigger and a collider that overlap, by the two colliders' identities (smaller first).
    using Pair = std::pair<std::uint64_t, std::uint64_t>;

    void Sync() const;
    // One physics step of trigger entries, in three named steps: find the pairs that touch now,
    // remember them for the next step, then tell the new ones.
    void StepTriggers();
    void FindTouchingPairs();
    // The colliders that take part and whose boxes meet the trigger's, in creation order.
    void GatherNear(const Collider& trigger);
    // Notes each gathered collider that touches the trigger, and the entries among them.
    void PairWithNear(Collider& trigger);
    void TellEntries();

    World* world_;
    std::vector<Collider*> all_;       // created and not yet destroyed, in creation order
    std::vector<Collider*> triggers_;  // the triggers among them, in creation order
    // Refitted lazily, from const queries too, as the colliders' kept shapes are.
    mutable BoundsTree tree_;
    // Kept between steps so that a step in steady state allocates nothing.
    std::vector<Pair> touching_;
    std::vector<Pair> nowTouching_;
    std::vector<Collider*> colliders_;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entered_;
};

}  // namespace engine
