/*
 * Recycles slots: Remove raises the generation before the slot is listed as free, so old handles
 * have stopped matching when Add reuses it.
 */
#include "engine/base/handle_table.hpp"

#include <algorithm>

#include "engine/base/assert.hpp"

namespace engine {

Handle HandleTable::Add(void* object) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        // The constructor made slot 0, so the first object gets index 1.
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({nullptr, 1});
    }
    slots_[index].object = object;
    return {index, slots_[index].generation};
}

void HandleTable::Remove(Handle handle) {
    // A stale or repeated handle finds nothing here, which keeps a slot from entering free_ twice.
    if (Find(handle) == nullptr) {
        return;
    }
    Slot& slot = slots_[handle.index];
    slot.object = nullptr;
    ++slot.generation;
    ++removals_;
    free_.push_back(handle.index);
}

void HandleTable::Validate() const {
    ENGINE_ASSERT(raiseDepth_ == 0);
    ENGINE_ASSERT(!slots_.empty() && slots_[0].object == nullptr);
    // Sorting a copy puts duplicates side by side without changing the reuse order.
    std::vector<std::uint32_t> free = free_;
    std::sort(free.begin(), free.end());
    ENGINE_ASSERT(std::adjacent_find(free.begin(), free.end()) == free.end());
    for (std::uint32_t index : free) {
        ENGINE_ASSERT(index > 0 && index < slots_.size());
        ENGINE_ASSERT(slots_[index].object == nullptr);
    }
}

}  // namespace engine
