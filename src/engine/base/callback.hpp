#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/base/handle_table.hpp"

namespace engine {

// Whether the object a handler is bound to still lives: its slot in the world's object table. A
// guard without a table (a free function, a lambda) always answers yes.
struct CallbackGuard {
    HandleTable* table = nullptr;
    Handle handle{};
    bool Alive() const { return table == nullptr || table->Alive(handle); }
};

namespace callback_detail {

// The class that declares a member function, as its pointer's type names it: &Derived::F of a
// function declared in Base is a void (Base::*)().
template <class C, class M>
C* ClassOf(M C::*);

// The function a member function pointer calls on an object: for a virtual function, the entry of
// the object's virtual table it names, so that naming a function through its base and through its
// override gives the same target (through a base that is not the first one, the table holds a
// thunk that adjusts the object, and the two then differ). Both layouts of the Itanium C++ ABI are
// read: on ARM and WebAssembly the virtual mark is the low bit of the adjustment, elsewhere of the
// pointer.
template <class Method, class C>
const void* TargetOf(Method method, const C* object) {
    struct Raw {
        std::uintptr_t pointer;
        std::ptrdiff_t adjustment;
    };
    static_assert(sizeof(Method) == sizeof(Raw), "member function pointers of the Itanium ABI");
    Raw raw;
    std::memcpy(&raw, &method, sizeof raw);
#if defined(__arm__) || defined(__aarch64__) || defined(__wasm__) || defined(__EMSCRIPTEN__)
    const bool isVirtual = (raw.adjustment & 1) != 0;
    const std::ptrdiff_t adjustment = raw.adjustment >> 1;
    const std::uintptr_t offset = raw.pointer;
#else
    const bool isVirtual = (raw.pointer & 1) != 0;
    const std::ptrdiff_t adjustment = raw.adjustment;
    const std::uintptr_t offset = raw.pointer - 1;
#endif
    if (!isVirtual) {
        return reinterpret_cast<const void*>(raw.pointer);
    }
    const char* self = reinterpret_cast<const char*>(object) + adjustment;
    const char* table = nullptr;
    std::memcpy(&table, self, sizeof table);
    const void* target = nullptr;
    std::memcpy(&target, table + offset, sizeof target);
    return target;
}

// The address of the whole object, the same through any of its bases.
template <class T>
const void* WholeObject(const T* object) {
    if constexpr (std::is_polymorphic_v<T>) {
        return dynamic_cast<const void*>(object);
    } else {
        return object;
    }
}

}  // namespace callback_detail

// A callable handler compared by identity: a member function bound to an object equals any other
// binding of the same function to the same object (through a base or a derived pointer alike); a
// free function equals itself, by address; a handler made from a lambda equals only its own
// copies. Calling a handler never allocates.
//
// A handler bound to an engine object (anything for which CallbackGuardOf(object) is found, as for
// every component) is never called once that object has been destroyed: calling it then does
// nothing, and callback lists forget it.
template <class... Args>
class Callback {
public:
    using Function = void (*)(Args...);

    Callback() = default;

    // Binds Method to instance, as in Callback<>::Bind<&Hub::Raise>(hub).
    template <auto Method, class T>
    static Callback Bind(T* instance) {
        using Declaring = std::remove_pointer_t<decltype(callback_detail::ClassOf(Method))>;
        const Declaring* target = instance;
        Callback callback;
        callback.instance_ = const_cast<void*>(static_cast<const void*>(target));
        callback.thunk_ = &MemberThunk<Method, Declaring>;
        callback.guard_ = GuardOf(instance);
        callback.object_ = callback_detail::WholeObject(target);
        callback.target_ = callback_detail::TargetOf(Method, target);
        return callback;
    }

    // Binds Method to a record that owner holds, guarded by owner: never called once owner has
    // gone. Like Bind, this allocates nothing.
    template <auto Method, class T, class Owner>
    static Callback BindGuarded(T* instance, Owner* owner) {
        Callback callback = Bind<Method>(instance);
        callback.guard_ = GuardOf(owner);
        return callback;
    }

    // A free function, compared by its address.
    template <auto Free>
    static Callback Of() {
        return Callback(static_cast<Function>(Free));
    }
    Callback(Function function)  // NOLINT(google-explicit-constructor): functions convert too
        : function_(function), thunk_(function != nullptr ? &FunctionThunk : nullptr) {}

    // Wraps any callable; the handler keeps its own copy and compares equal only to its copies.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Callback> &&
             !std::is_same_v<std::decay_t<F>, Function> && std::is_invocable_v<F&, Args...>)
        Callback(F&& function) {  // NOLINT(google-explicit-constructor): lambdas convert implicitly
        auto owned = std::make_shared<std::decay_t<F>>(std::forward<F>(function));
        instance_ = owned.get();
        thunk_ = &LambdaThunk<std::decay_t<F>>;
        owner_ = std::move(owned);
    }

    // A callable that acts on owner, such as a lambda capturing it: it is guarded like a member
    // function bound to owner.
    template <class T, class F>
    static Callback BoundTo(T* owner, F&& function) {
        Callback callback(std::forward<F>(function));
        callback.guard_ = GuardOf(owner);
        return callback;
    }

    void operator()(Args... args) const {
        if (thunk_ != nullptr && guard_.Alive()) {
            thunk_(*this, std::forward<Args>(args)...);
        }
    }
    // Calls without asking the guard, for lists that asked it already.
    void Invoke(Args... args) const { thunk_(*this, std::forward<Args>(args)...); }

    explicit operator bool() const { return thunk_ != nullptr; }
    const CallbackGuard& guard() const { return guard_; }

    // Members compare by the object and the function they call, whatever name bound them.
    friend bool operator==(const Callback& a, const Callback& b) {
        if (a.target_ != nullptr || b.target_ != nullptr) {
            return a.object_ == b.object_ && a.target_ == b.target_;
        }
        return a.instance_ == b.instance_ && a.function_ == b.function_ && a.thunk_ == b.thunk_;
    }

private:
    using Thunk = void (*)(const Callback& self, Args... args);

    template <class T>
    static CallbackGuard GuardOf(T* object) {
        if constexpr (requires { CallbackGuardOf(object); }) {
            return CallbackGuardOf(object);
        } else {
            return {};
        }
    }

    // Each thunk reads what it calls before the call, so a handler that moves its own list's
    // storage (by adding to the list) is safe.
    template <auto Method, class C>
    static void MemberThunk(const Callback& self, Args... args) {
        (static_cast<C*>(self.instance_)->*Method)(std::forward<Args>(args)...);
    }
    static void FunctionThunk(const Callback& self, Args... args) {
        self.function_(std::forward<Args>(args)...);
    }
    template <class F>
    static void LambdaThunk(const Callback& self, Args... args) {
        (*static_cast<F*>(self.instance_))(std::forward<Args>(args)...);
    }

    void* instance_ = nullptr;
    // For a bound member: the whole object and the function a call reaches.
    const void* object_ = nullptr;
    const void* target_ = nullptr;
    Function function_ = nullptr;
    Thunk thunk_ = nullptr;
    CallbackGuard guard_;
    std::shared_ptr<void> owner_;
};

}  // namespace engine
