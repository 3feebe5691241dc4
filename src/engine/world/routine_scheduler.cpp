#include "engine/world/routine_scheduler.hpp"

#include <algorithm>

#include "engine/base/isolate.hpp"
#include "engine/base/log.hpp"
#include "engine/base/time.hpp"
#include "engine/world/component.hpp"

// The routine scheduler.
//
// Guarantees: routines resume in start order; a routine resumes at most once per pass, and a wait
// for the next frame or for a time resumes no earlier than the next frame's update pass; a routine
// whose owner (or, for a member routine, whose own object) is destroyed is never resumed again;
// an error in one routine ends only that routine and is logged.
//
// How: each entry keeps the pass and the frame in which its routine last suspended, and a pass
// only resumes entries of earlier passes (and, for frame and time waits, of earlier frames).
// Entries are looked up by index after each resume, since a routine may start others and grow the
// list. Stopped routines are only marked dead; Sweep compacts the list and destroys their frames
// once no routine is running, so a frame is never destroyed under its own resume.

namespace engine {

// Sums of frame lengths drift in the last bits; a wait that is due within this margin is over.
constexpr double kTimeEpsilon = 1e-9;

RoutineScheduler::RoutineScheduler(const Time& time, Log& log, const HandleTable* table)
    : time_(time), log_(log), table_(table) {
    entries_.reserve(64);
    graveyard_.reserve(64);
}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : entries_) {
        entry.frame.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component& owner) {
    Routine::Frame frame = routine.Release();
    if (!frame) {
        return {};
    }
    // An owner in its teardown has had its routines stopped already; a routine started now would
    // outlive it, so it never runs.
    if (owner.IsBeingDestroyed()) {
        frame.destroy();
        return {};
    }
    RoutineHandle id{nextId_++};
    entries_.push_back({frame, owner.handle(), id});
    Resume(entries_.size() - 1);
    Sweep();
    return IsRunning(id) ? id : RoutineHandle{};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (Entry* entry = FindEntry(handle)) {
        Finish(*entry);
    }
    Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (Entry& entry : entries_) {
        if (!entry.dead && entry.owner == owner.handle()) {
            Finish(entry);
        }
    }
    Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == handle && !e.dead; });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(RoutineHandle handle) {
    for (Entry& entry : entries_) {
        if (entry.id == handle && !entry.dead) {
            return &entry;
        }
    }
    return nullptr;
}

void RoutineScheduler::Resume(std::size_t index) {
    Routine::Frame frame = entries_[index].frame;
    const bool ownerAlive = table_ == nullptr || table_->Find(entries_[index].owner) != nullptr;
    if (!ownerAlive || !frame.promise().self.Alive()) {
        Finish(entries_[index]);
        return;
    }
    entries_[index].running = true;
    frame.resume();
    // The resumed routine may have started others, so the entry is looked up again by index.
    Entry& entry = entries_[index];
    entry.running = false;
    if (entry.dead) {
        sweepNeeded_ = true;
        return;
    }
    if (frame.done()) {
        if (frame.promise().error) {
            ReportError(log_, frame.promise().error);
        }
        Finish(entry);
        return;
    }
    const WaitRequest& wait = frame.promise().wait;
    entry.kind = wait.kind;
    entry.pass = pass_;
    entry.suspendedInFrame = time_.frameCount();
    entry.awaited = wait.routine;
    if (wait.kind == WaitKind::GameSeconds) {
        entry.deadline = time_.gameTime() + wait.seconds;
    } else if (wait.kind == WaitKind::RealSeconds) {
        entry.deadline = time_.realTime() + wait.seconds;
    }
}

void RoutineScheduler::Finish(Entry& entry) {
    entry.dead = true;
    sweepNeeded_ = true;
    RoutineHandle finished = entry.id;
    // Routines waiting on this one may go on at the next update pass.
    for (Entry& other : entries_) {
        if (!other.dead && other.kind == WaitKind::OtherRoutine && other.awaited == finished) {
            other.awaited = {};
        }
    }
}

template <class Ready>
void RoutineScheduler::RunPass(Ready ready) {
    const std::uint64_t pass = ++pass_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& entry = entries_[i];
        if (!entry.dead && !entry.running && entry.pass < pass && ready(entry)) {
            Resume(i);
        }
    }
    Sweep();
}

void RoutineScheduler::RunPhysicsPass() {
    RunPass([](const Entry& e) { return e.kind == WaitKind::PhysicsStep; });
}

void RoutineScheduler::RunUpdatePass() {
    const double game = time_.gameTime();
    const double real = time_.realTime();
    const std::uint64_t frame = time_.frameCount();
    RunPass([&](const Entry& e) {
        switch (e.kind) {
            case WaitKind::None:
            case WaitKind::NextFrame:
                return e.suspendedInFrame < frame;
            case WaitKind::GameSeconds:
                return e.suspendedInFrame < frame && game >= e.deadline - kTimeEpsilon;
            case WaitKind::RealSeconds:
                return e.suspendedInFrame < frame && real >= e.deadline - kTimeEpsilon;
            case WaitKind::OtherRoutine:
                return !IsRunning(e.awaited);
            default:
                return false;
        }
    });
}

void RoutineScheduler::RunEndOfFramePass() {
    RunPass([](const Entry& e) { return e.kind == WaitKind::EndOfFrame; });
}

// Frames are destroyed only once no routine is running, and after the list is compacted, so a
// destructor that starts or stops routines finds the list consistent.
void RoutineScheduler::Sweep() {
    if (!sweepNeeded_ ||
        std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.running; })) {
        return;
    }
    sweepNeeded_ = false;
    for (const Entry& entry : entries_) {
        if (entry.dead) {
            graveyard_.push_back(entry.frame);
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
    // The frames are taken out of the member first: a destructor that stops another routine
    // sweeps again, and must find an empty graveyard rather than destroy these frames twice.
    std::vector<Routine::Frame> doomed = std::move(graveyard_);
    graveyard_.clear();
    for (Routine::Frame frame : doomed) {
        frame.destroy();
    }
    // The buffer goes back for the next sweep, unless a nested sweep left one of its own.
    if (graveyard_.capacity() < doomed.capacity()) {
        doomed.clear();
        graveyard_ = std::move(doomed);
    }
}

}  // namespace engine
