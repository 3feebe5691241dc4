#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// An object's identity: a slot index and the slot's generation when the object took it.
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend bool operator==(Handle a, Handle b) = default;
};

// Slots of live objects, each with a generation: a handle finds its object until the slot is
// freed, and never finds the object that takes the slot next. Handlers bound to an object ask it
// whether the object still lives before each call (engine/base/callback.hpp).
//
// The table also counts the raises of callback lists in progress, so that its owner (the world)
// can hold back work that would free the objects of a running raise (a scene load asked for by a
// handler) until the next frame.
class HandleTable {
public:
    HandleTable() { slots_.push_back({nullptr, 1}); }
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    Handle Add(void* object);
    void Remove(Handle handle);
    void* Find(Handle handle) const {
        if (handle.index >= slots_.size()) {
            return nullptr;
        }
        const Slot& slot = slots_[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    // For a handle this table gave out (slots are never taken away, so its index is in range):
    // the one comparison a raise makes per bound handler.
    bool Alive(Handle handle) const { return slots_[handle.index].generation == handle.generation; }
    // Rises with every slot freed: a pointer found through a handle while it held its value
    // still points at a live object.
    std::uint64_t removals() const { return removals_; }

    // Raises in progress, of every callback list whatever its handlers are bound to.
    void BeginRaise() { ++raiseDepth_; }
    void EndRaise() { --raiseDepth_; }
    bool InRaise() const { return raiseDepth_ > 0; }

    // The table of the current world, which counts the raises of lists that know no table of
    // their own; the world sets it as it becomes current.
    static HandleTable* Active() { return ActiveSlot(); }
    static void SetActive(HandleTable* table) { ActiveSlot() = table; }

    // Checks the table's own bookkeeping with ENGINE_ASSERT: every free slot is empty and listed
    // once, and no raise is left running.
    void Validate() const;

private:
    struct Slot {
        void* object;
        std::uint32_t generation;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::uint64_t removals_ = 0;
    int raiseDepth_ = 0;

    static HandleTable*& ActiveSlot() {
        static HandleTable* active = nullptr;
        return active;
    }
};

}  // namespace engine
