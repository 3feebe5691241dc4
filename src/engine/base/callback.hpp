#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

// A callable handler compared by identity: a member function bound to an object equals any other
// binding of the same function to the same object; a handler made from a lambda equals only its
// own copies. Calling a bound handler never allocates.
template <class... Args>
class Callback {
public:
    using Thunk = void (*)(void* instance, Args... args);

    Callback() = default;

    // Binds Method to instance, as in Callback<>::Bind<&Hub::Raise>(hub).
    template <auto Method, class T>
    static Callback Bind(T* instance) {
        Callback callback;
        callback.instance_ = const_cast<void*>(static_cast<const void*>(instance));
        callback.thunk_ = &MemberThunk<Method, T>;
        return callback;
    }

    // A free function, compared by its address.
    template <auto Function>
    static Callback Of() {
        Callback callback;
        callback.thunk_ = &FreeThunk<Function>;
        return callback;
    }

    // Wraps any callable; the handler keeps its own copy and compares equal only to its copies.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Callback> && std::is_invocable_v<F&, Args...>)
        Callback(F&& function) {  // NOLINT(google-explicit-constructor): lambdas convert implicitly
        auto owned = std::make_shared<std::decay_t<F>>(std::forward<F>(function));
        instance_ = owned.get();
        thunk_ = &LambdaThunk<std::decay_t<F>>;
        owner_ = std::move(owned);
    }

    void operator()(Args... args) const { thunk_(instance_, std::forward<Args>(args)...); }
    explicit operator bool() const { return thunk_ != nullptr; }
    friend bool operator==(const Callback& a, const Callback& b) {
        return a.instance_ == b.instance_ && a.thunk_ == b.thunk_;
    }

private:
    template <auto Method, class T>
    static void MemberThunk(void* instance, Args... args) {
        (static_cast<T*>(instance)->*Method)(std::forward<Args>(args)...);
    }
    template <auto Function>
    static void FreeThunk(void*, Args... args) {
        Function(std::forward<Args>(args)...);
    }
    template <class F>
    static void LambdaThunk(void* instance, Args... args) {
        (*static_cast<F*>(instance))(std::forward<Args>(args)...);
    }

    void* instance_ = nullptr;
    Thunk thunk_ = nullptr;
    std::shared_ptr<void> owner_;
};

}  // namespace engine
