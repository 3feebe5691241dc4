#include <cstdint>
#include <vector>

#include "engine/base/assert.hpp"
#include "engine/world/component.hpp"
#include "engine/world/world.hpp"

namespace engine {

namespace {

// A list of components the frame walks: live in the table, of this world, in creation order, and
// each with the step the list is for.
void ValidateList(const World& world, const ObjectTable& table, const std::vector<Component*>& list,
                  std::uint8_t step) {
    std::uint64_t previous = 0;
    for (const Component* component : list) {
        ENGINE_ASSERT(component != nullptr);
        ENGINE_ASSERT(table.Find(component->handle()) == component);
        ENGINE_ASSERT(&component->world() == &world);
        ENGINE_ASSERT(component->creationOrder() > previous);
        ENGINE_ASSERT((component->frameSteps() & step) == step);
        previous = component->creationOrder();
    }
}

}  // namespace

void World::Validate() const {
    table_.Validate();
    ValidateList(*this, table_, components_, 0);
    ValidateList(*this, table_, updates_, FrameSteps::Update);
    ValidateList(*this, table_, fixedUpdates_, FrameSteps::FixedUpdate);
    ValidateList(*this, table_, lateUpdates_, FrameSteps::LateUpdate);
    // A queued start waits for a component that has not started and knows it is queued.
    ENGINE_ASSERT(startBuffer_.empty());
    for (const Ref<Component>& ref : pendingStart_) {
        if (const Component* component = ref.Get()) {
            ENGINE_ASSERT(component->startQueued_);
            ENGINE_ASSERT(!component->started_);
        }
    }
}

}  // namespace engine
