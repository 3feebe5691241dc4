#pragma once

#include <algorithm>
#include <vector>

#include "engine/base/isolate.hpp"
#include "engine/world/world.hpp"

namespace engine {

// Steps every live, active and enabled component of type T once per frame, after the frame's
// updates and routines, by the frame's game time (T::Advance(seconds)). Components join through
// Add when they are created and leave on their own once destroyed. A world service in the given
// slot of the frame: the engine's animation and particle steps are instances of it.
template <class T, WorldService Slot>
class SteppedComponents {
public:
    static constexpr WorldService kWorldService = Slot;

    explicit SteppedComponents(World& world) : world_(world) {
        members_.reserve(64);
        world.SetServiceStep(Slot, FramePhase::AfterUpdate, [this] { Step(); });
    }
    SteppedComponents(const SteppedComponents&) = delete;
    SteppedComponents& operator=(const SteppedComponents&) = delete;

    void Add(T& component) { members_.push_back({Ref<T>(component), &component}); }
    std::size_t size() const { return members_.size(); }

private:
    struct Member {
        Ref<T> ref;
        T* pointer;
    };

    void Step() {
        if (world_.freedCount() != seen_) {
            std::erase_if(members_, [](const Member& member) { return !member.ref; });
            seen_ = world_.freedCount();
        }
        float seconds = world_.time().deltaTime();
        // Indexed, since members may join while others are stepped.
        for (std::size_t i = 0; i < members_.size(); ++i) {
            T* member = world_.freedCount() == seen_ ? members_[i].pointer : members_[i].ref.Get();
            if (member != nullptr && member->isActiveAndEnabled() && !member->IsBeingDestroyed()) {
                Isolate(world_.log(), [&] { member->Advance(seconds); });
            }
        }
    }

    World& world_;
    std::vector<Member> members_;
    std::uint64_t seen_ = 0;
};

}  // namespace engine
