#pragma once

#include <vector>

#include "engine/world/object.hpp"
#include "engine/world/routine.hpp"

namespace engine {

class Component;
class Log;
class Time;

// Runs the routines of a world: each pass resumes, in start order, the routines whose wait is
// over. A routine suspended during a pass is not resumed again in that pass, and a wait for the
// next frame or for a time (even none) is over no earlier than the next frame's update pass,
// wherever in its frame the routine suspended (a start step, an update, a physics step).
class RoutineScheduler {
public:
    // With the world's object table, a routine whose owner has left it is never resumed.
    RoutineScheduler(const Time& time, Log& log, const HandleTable* table = nullptr);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Routine routine, Component& owner);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;

    void RunPhysicsPass();
    void RunUpdatePass();
    void RunEndOfFramePass();

private:
    struct Entry {
        Routine::Frame frame;
        Handle owner;
        RoutineHandle id;
        WaitKind kind = WaitKind::None;
        double deadline = 0;
        RoutineHandle awaited{};
        std::uint64_t pass = 0;
        // The frame in which the routine last suspended; waits for a later frame compare with it.
        std::uint64_t suspendedInFrame = 0;
        bool dead = false;
        bool running = false;
    };

    template <class Ready>
    void RunPass(Ready ready);
    void Resume(std::size_t index);
    void Finish(Entry& entry);
    Entry* FindEntry(RoutineHandle handle);
    void Sweep();

    const Time& time_;
    Log& log_;
    const HandleTable* table_;
    std::vector<Entry> entries_;
    std::vector<Routine::Frame> graveyard_;
    std::uint64_t nextId_ = 1;
    std::uint64_t pass_ = 1;
    bool sweepNeeded_ = false;
};

}  // namespace engine
