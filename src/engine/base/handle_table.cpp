#include "engine/base/handle_table.hpp"

namespace engine {

Handle HandleTable::Add(void* object) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({nullptr, 1});
    }
    slots_[index].object = object;
    return {index, slots_[index].generation};
}

void HandleTable::Remove(Handle handle) {
    if (Find(handle) == nullptr) {
        return;
    }
    Slot& slot = slots_[handle.index];
    slot.object = nullptr;
    ++slot.generation;
    ++removals_;
    free_.push_back(handle.index);
}

}  // namespace engine
