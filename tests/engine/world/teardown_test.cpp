/*
 * Checks that teardown leaves nothing behind even when the code it runs makes new work. One
 * component starts a routine and adds a component and a child from its OnDestroy, and the same
 * outcome is expected whether it goes by destruction or by a scene load. Another test stops a
 * routine whose local object stops a second one as it is destroyed. The last follows which world
 * is current as several die out of order.
 */
#include <gtest/gtest.h>

#include <memory>

#include "support/probe.hpp"
#include "support/test_world.hpp"

namespace {

using testing_support::Probe;

engine::Routine Forever(int* steps) {
    for (;;) {
        // The counter rises only after a wait has ended, so a count of 0 means the routine was
        // never resumed, even though its first pass may have run.
        co_await engine::NextFrame();
        ++*steps;
    }
}

// Asks, from its OnDestroy, for a routine on itself, a component on its object and a child.
class Dying : public engine::Component {
public:
    ENGINE_TYPE_NAME("Tests.Dying")
    std::vector<std::string>* journal = nullptr;
    int* steps = nullptr;
    engine::RoutineHandle started{};
    void OnDestroy() override {
        started = StartRoutine(Forever(steps));
        gameObject().AddComponent<Probe>(journal, "late");
        auto& child = world().CreateObject("Child");
        // Attaching the child to the dying object is what makes it part of that object's teardown.
        child.transform().SetParent(&gameObject().transform());
        child.AddComponent<Probe>(journal, "child");
    }
};

class Teardown : public testing_support::TestWorld {
protected:
    int steps = 0;
    Dying& Make() {
        // The pointers are filled in after AddComponent returns, which is early enough because
        // only OnDestroy uses them.
        auto& dying = world.CreateObject("Dying").AddComponent<Dying>();
        dying.journal = &journal;
        dying.steps = &steps;
        return dying;
    }
};

// What a dying object's OnDestroy adds goes with it through every step of the teardown, and no
// routine started then outlives it.
TEST_F(Teardown, WhatOnDestroyAddsIsTornDownWithItsObject) {
    for (bool byLoad : {false, true}) {
        SCOPED_TRACE(byLoad ? "scene load" : "destroy");
        journal.clear();
        steps = 0;
        Dying* dying = nullptr;
        // Each pass uses scene names of its own, since both passes register their scenes in the
        // same world.
        world.AddScene(byLoad ? "Loaded" : "Destroyed", [&](engine::Scene&) { dying = &Make(); });
        world.AddScene(byLoad ? "After load" : "After destroy", [](engine::Scene&) {});
        world.LoadScene(byLoad ? "Loaded" : "Destroyed");
        Frames(1);
        // Between frames a load is performed inside the call, while a destruction needs a frame to
        // reach its end. After either branch the dying pointer must not be used.
        if (byLoad) {
            world.LoadScene(byLoad ? "After load" : "After destroy");
        } else {
            world.Destroy(dying->gameObject());
            Frames(1);
        }
        // The dying component journals nothing itself, so these are the steps of the two late
        // probes: each is created and enabled inside OnDestroy, then both are disabled before
        // either is destroyed.
        EXPECT_EQ(journal, (std::vector<std::string>{
                               "late.Create", "late.Enable", "child.Create", "child.Enable",
                               "late.Disable", "child.Disable", "late.Destroy", "child.Destroy"}));
        // A surviving routine would resume in these frames and raise the counter.
        Frames(3);
        EXPECT_EQ(steps, 0);
        EXPECT_EQ(world.routines().Count(), 0u);
        EXPECT_EQ(world.FindObjectOfType<Probe>(), nullptr);
    }
}

// A routine local whose destructor stops another routine sweeps again inside the sweep.
struct StopsOnExit {
    engine::Component* owner;
    engine::RoutineHandle other;
    ~StopsOnExit() { owner->StopRoutine(other); }
};

engine::Routine Guarded(engine::Component* owner, engine::RoutineHandle* other) {
    // The handle is read on the first pass, inside StartRoutine, so the other routine must have
    // been started by then. The guard stays alive across the wait and is destroyed with the
    // suspended routine.
    StopsOnExit guard{owner, *other};
    co_await engine::NextFrame();
}

TEST_F(Teardown, ARoutineWhoseFrameStopsAnotherIsSweptOnce) {
    auto& owner = world.CreateObject("Owner").AddComponent<Probe>();
    engine::RoutineHandle first = owner.StartRoutine(Forever(&steps));
    engine::RoutineHandle second = owner.StartRoutine(Guarded(&owner, &first));
    // Only the second routine is stopped here. Destroying its guard stops the first, which loops
    // forever and would otherwise still be counted.
    owner.StopRoutine(second);
    Frames(2);
    EXPECT_FALSE(world.routines().IsRunning(first));
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST(Worlds, TheCurrentWorldIsTheLastLiveOneWhateverOrderTheyDieIn) {
    auto first = std::make_unique<engine::World>();
    auto second = std::make_unique<engine::World>();
    auto third = std::make_unique<engine::World>();
    EXPECT_EQ(&engine::World::Current(), third.get());
    // Removing a world that is not the current one changes nothing, but it must also be skipped
    // later: when the third dies, the first takes over.
    second.reset();
    EXPECT_EQ(&engine::World::Current(), third.get());
    third.reset();
    EXPECT_EQ(&engine::World::Current(), first.get());
    first.reset();
    // With no live world left, TryCurrent returns null.
    EXPECT_EQ(engine::World::TryCurrent(), nullptr);
}

}  // namespace
