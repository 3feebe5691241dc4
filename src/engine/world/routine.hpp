#pragma once

#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/base/coroutine.hpp"
#include "engine/world/object.hpp"
#include "engine/world/routine_frames.hpp"

namespace engine {

// Identifies a started routine; zero is no routine.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle a, RoutineHandle b) = default;
};

enum class WaitKind : std::uint8_t {
    None,
    GameSeconds,
    RealSeconds,
    NextFrame,
    EndOfFrame,
    PhysicsStep,
    OtherRoutine
};

// What a suspended routine waits for, as its awaitable described it.
struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    RoutineHandle routine{};
};

// The coroutine type of timed routines. It starts suspended; StartRoutine runs its first pass.
class Routine {
public:
    struct promise_type {
        WaitRequest wait{};
        std::exception_ptr error;
        // The object a member routine runs on (or that a free routine takes first, by reference):
        // once it is destroyed, the routine ends instead of resuming into it.
        CallbackGuard self;

        promise_type() = default;
        template <class Self, class... Rest>
        requires std::is_base_of_v<Object, std::remove_cvref_t<Self>>
        explicit promise_type(Self& object, Rest&... /*arguments*/)
            : self(CallbackGuardOf(&object)) {}

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
        static void operator delete(void* frame) noexcept { RoutineFrames::Free(frame); }
    };
    using Frame = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            frame_ = std::exchange(other.frame_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    // Hands the frame to the scheduler, which destroys it from then on.
    Frame Release() { return std::exchange(frame_, {}); }

private:
    explicit Routine(Frame frame) : frame_(frame) {}
    void Reset() {
        if (frame_) {
            frame_.destroy();
        }
        frame_ = {};
    }
    Frame frame_{};
};

// The awaitables only describe the wait; the scheduler reads it when the routine suspends.
struct WaitAwaitable {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Frame frame) const noexcept { frame.promise().wait = request; }
    void await_resume() const noexcept {}
};

inline WaitAwaitable WaitForSeconds(double seconds) {
    return {{WaitKind::GameSeconds, seconds, {}}};
}
inline WaitAwaitable WaitForSecondsRealtime(double seconds) {
    return {{WaitKind::RealSeconds, seconds, {}}};
}
inline WaitAwaitable NextFrame() {
    return {{WaitKind::NextFrame, 0, {}}};
}
inline WaitAwaitable EndOfFrame() {
    return {{WaitKind::EndOfFrame, 0, {}}};
}
inline WaitAwaitable NextPhysicsStep() {
    return {{WaitKind::PhysicsStep, 0, {}}};
}
inline WaitAwaitable WaitForRoutine(RoutineHandle routine) {
    return {{WaitKind::OtherRoutine, 0, routine}};
}

}  // namespace engine
