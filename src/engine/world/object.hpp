#pragma once

#include <type_traits>

#include "engine/base/callback.hpp"
#include "engine/base/handle_table.hpp"

namespace engine {

class World;

class Object;

// Hands out handles and answers which object, if any, a handle still stands for.
class ObjectTable : public HandleTable {
public:
    Handle Add(Object* object) { return HandleTable::Add(object); }
    Object* Find(Handle handle) const { return static_cast<Object*>(HandleTable::Find(handle)); }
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
    friend CallbackGuard CallbackGuardOf(const Object* object);

    World* world_ = nullptr;
    ObjectTable* table_ = nullptr;
    Handle handle_{};
    bool destroyRequested_ = false;
};

// Handlers bound to an engine object are not called once it is destroyed
// (engine/base/callback.hpp).
inline CallbackGuard CallbackGuardOf(const Object* object) {
    return {object->table_, object->handle_};
}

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
