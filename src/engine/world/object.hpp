#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class World;

// An object's identity: a slot index and the slot's generation when the object took it.
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend bool operator==(Handle a, Handle b) = default;
};

class Object;

// Hands out handles and answers which object, if any, a handle still stands for.
class ObjectTable {
public:
    ObjectTable() { slots_.push_back({nullptr, 1}); }
    Handle Add(Object* object);
    void Remove(Handle handle);
    Object* Find(Handle handle) const {
        if (handle.index >= slots_.size()) {
            return nullptr;
        }
        const Slot& slot = slots_[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }

private:
    struct Slot {
        Object* object;
        std::uint32_t generation;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

// The common base of scene objects and components: an identity in its world's object table.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    Handle handle() const { return handle_; }
    World& world() const { return *world_; }

    // True from the moment Destroy was asked for until the object is freed at the frame's end.
    bool IsBeingDestroyed() const { return destroyRequested_; }

private:
    friend class World;
    template <class T>
    friend class Ref;

    World* world_ = nullptr;
    const ObjectTable* table_ = nullptr;
    Handle handle_{};
    bool destroyRequested_ = false;
};

// A weak handle to an object; it reads as empty once the object has been freed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* object) {        // NOLINT(google-explicit-constructor)
        if (object != nullptr) {
            table_ = static_cast<const Object*>(object)->table_;
            handle_ = static_cast<const Object*>(object)->handle_;
        }
    }
    Ref(T& object) : Ref(&object) {}  // NOLINT(google-explicit-constructor)
    template <class U>
    requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>) Ref(const Ref<U>& other)
        : Ref(other.Get()) {}  // NOLINT(google-explicit-constructor)

    T* Get() const { return table_ != nullptr ? static_cast<T*>(table_->Find(handle_)) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    Handle handle() const { return handle_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    const ObjectTable* table_ = nullptr;
    Handle handle_{};
};

}  // namespace engine
