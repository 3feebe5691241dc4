/*
 * Reuses the slots of removed objects, raising the generation at each removal so that old and new
 * handles differ.
 */
#include "engine/world/object.hpp"

namespace engine {

Handle ObjectTable::Add(Object* object) {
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

void ObjectTable::Remove(Handle handle) {
    // Without this return, a second removal would list the index twice in free_.
    if (Find(handle) == nullptr) {
        return;
    }
    Slot& slot = slots_[handle.index];
    slot.object = nullptr;
    ++slot.generation;
    free_.push_back(handle.index);
}

}  // namespace engine
