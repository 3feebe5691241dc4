/*
 * Checks at which point of a frame a routine begins, resumes and ends for each kind of wait, and
 * what stops it early. The test routine writes "begin" on its first pass and "resumed" after each
 * wait, usually into the journal the owner's probe also writes to, so the entries show where a
 * resume falls between the updates. Tests that run two routines side by side give one of them a
 * journal of its own. The stop tests cover handles, owners, inactive objects, destruction and
 * thrown errors.
 */
#include <gtest/gtest.h>

#include "engine/base/errors.hpp"
#include "support/probe.hpp"
#include "support/test_world.hpp"

namespace {

using testing_support::Probe;
using Journal = std::vector<std::string>;

// Routines take their arguments by value: the journal pointer outlives every frame of the test.
engine::Routine Steps(Journal* journal, engine::WaitAwaitable wait, int repeats = 1) {
    journal->push_back("begin");
    for (int i = 0; i < repeats; ++i) {
        // The same awaitable is awaited in each pass, so a run to the end gives one "resumed" per
        // repeat.
        co_await wait;
        journal->push_back("resumed");
    }
}

engine::Routine Failing(Journal* journal) {
    journal->push_back("begin");
    // The wait comes before the throw, so the error arises while the world resumes the routine in
    // a frame and not inside StartRoutine.
    co_await engine::NextFrame();
    throw engine::InvalidOperationError("routine failed");
}

class Routines : public testing_support::TestWorld {
protected:
    // The owner is made before the test body runs, so its Create and Enable are already in the
    // journal; tests that compare the whole journal clear it first.
    Probe& owner = world.CreateObject("Owner").AddComponent<Probe>(&journal, "owner");

    // Counts the shared journal only; resumes written to a test's own journal are counted there.
    std::size_t Resumed() const { return std::count(journal.begin(), journal.end(), "resumed"); }
};

TEST_F(Routines, FirstPassRunsInsideTheStartCall) {
    // No frame runs in this test, so "begin" can only have been written by the start call itself.
    owner.StartRoutine(Steps(&journal, engine::NextFrame()));
    EXPECT_EQ(journal.back(), "begin");
    EXPECT_EQ(Resumed(), 0u);
}

TEST_F(Routines, NextFrameResumesAfterTheUpdatesOfTheNextFrame) {
    // This frame gets the owner's Start out of the way, leaving only update steps for the journal
    // below.
    Frames(1);
    journal.clear();
    owner.StartRoutine(Steps(&journal, engine::NextFrame()));
    Frames(1);
    EXPECT_EQ(journal, (Journal{"begin", "owner.Update", "resumed", "owner.LateUpdate"}));
}

// Starts one routine from the owner's next update (or start step), once.
void StartOnce(std::function<void()>& hook, Probe& owner, Journal& journal,
               engine::WaitAwaitable wait) {
    // The hook is called again in later frames, so the lambda carries its own flag, which needs
    // mutable. The wait is copied because the hook outlives this call; owner and journal are held
    // by reference and must outlive the hook.
    hook = [&owner, &journal, wait, started = false]() mutable {
        if (!started) {
            started = true;
            owner.StartRoutine(Steps(&journal, wait));
        }
    };
}

TEST_F(Routines, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    Frames(1);
    journal.clear();
    StartOnce(owner.onUpdate, owner, journal, engine::EndOfFrame());
    Frames(1);
    EXPECT_EQ(journal, (Journal{"owner.Update", "begin", "owner.LateUpdate", "resumed"}));
}

// Wherever in its frame the wait begins, the routine goes on in the next frame, not later in the
// same one; a wait of no time is a wait for the next frame.
TEST_F(Routines, WaitsForTheNextFrameOrForNoTimeEndInTheNextFrame) {
    struct Case {
        const char* name;
        engine::WaitAwaitable wait;
        // Picks the hook that starts the routine: the start step if true, otherwise the first
        // update.
        bool fromStart;
    };
    const Case cases[] = {
        {"next frame, from an update", engine::NextFrame(), false},
        {"next frame, from a start step", engine::NextFrame(), true},
        {"no game time, from an update", engine::WaitForSeconds(0), false},
        {"no real time, from a start step", engine::WaitForSecondsRealtime(0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal seen;
        Probe& probe = world.CreateObject(c.name).AddComponent<Probe>(&seen, "p");
        StartOnce(c.fromStart ? probe.onStart : probe.onUpdate, probe, seen, c.wait);
        // A new probe gets both its start and its first update in this frame, so the routine
        // begins here in every case and must not resume until the next one.
        Frames(1);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "resumed"), 0)
            << ::testing::PrintToString(seen);
        Frames(1);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "resumed"), 1)
            << ::testing::PrintToString(seen);
        // The probe writes to a journal that ends with this pass of the loop, so it has to be
        // gone, which takes a frame, before the next pass.
        world.Destroy(probe.gameObject());
        Frames(1);
    }
}

TEST_F(Routines, PhysicsStepWaitResumesOncePerStep) {
    // The 100 repeats exceed the 1.0 / 0.02 = 50 physics steps of one second, so the steps and not
    // the loop limit the count.
    owner.StartRoutine(Steps(&journal, engine::NextPhysicsStep(), 100));
    runner.RunSeconds(1.0);
    EXPECT_EQ(Resumed(), 50u);
}

TEST_F(Routines, GameTimeWaitStopsWithTheTimeScaleAndRealTimeWaitDoesNot) {
    owner.StartRoutine(Steps(&journal, engine::WaitForSeconds(1.0)));
    Journal real;
    owner.StartRoutine(Steps(&real, engine::WaitForSecondsRealtime(1.0)));
    // The scale drops to 0 before any frame runs, so the game-time wait still has its full second
    // left when the scale returns. At 1/60 s a frame, 59 frames fall short and the 60th ends it.
    world.time().SetTimeScale(0);
    Seconds(2.0);
    EXPECT_EQ(Resumed(), 0u);
    EXPECT_EQ(real.back(), "resumed");
    world.time().SetTimeScale(1);
    Frames(59);
    EXPECT_EQ(Resumed(), 0u);
    Frames(1);
    EXPECT_EQ(Resumed(), 1u);
}

TEST_F(Routines, WaitingOnAnotherRoutineResumesOnceItEnds) {
    Journal inner;
    auto innerHandle = owner.StartRoutine(Steps(&inner, engine::WaitForSeconds(0.5)));
    owner.StartRoutine(Steps(&journal, engine::WaitForRoutine(innerHandle)));
    // At 0.45 s the inner wait of 0.5 s is still open; the further 0.1 s carries it past its end,
    // and the outer routine has resumed by then too.
    Seconds(0.45);
    EXPECT_EQ(Resumed(), 0u);
    Seconds(0.1);
    EXPECT_EQ(inner.back(), "resumed");
    EXPECT_EQ(Resumed(), 1u);
}

TEST_F(Routines, StopRules) {
    struct Case {
        const char* name;
        std::function<void(engine::World&, Probe&, engine::RoutineHandle)> stop;
        // Resumes still expected after the stop call: 1 only where the routine lives on to the end
        // of the next frame.
        std::size_t resumesAfterStop;
    };
    // The destroying case comes last: the owner is gone after it. Destruction waits for the end
    // of the frame, so the routine still sees that frame.
    const Case cases[] = {
        {"by handle", [](engine::World&, Probe& p, engine::RoutineHandle h) { p.StopRoutine(h); },
         0},
        {"all of the owner",
         [](engine::World&, Probe& p, engine::RoutineHandle) { p.StopAllRoutines(); }, 0},
        {"object deactivated",
         [](engine::World&, Probe& p, engine::RoutineHandle) { p.gameObject().SetActive(false); },
         0},
        {"component destroyed",
         [](engine::World& w, Probe& p, engine::RoutineHandle) { w.Destroy(p); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        // Undoes the deactivation of an earlier case; a routine cannot be started on an inactive
        // object.
        owner.gameObject().SetActive(true);
        // Ten repeats outlast the four frames run here, so the routine cannot finish by itself and
        // only the stop can explain the count.
        auto handle = owner.StartRoutine(Steps(&journal, engine::NextFrame(), 10));
        Frames(1);
        ASSERT_EQ(Resumed(), 1u);
        c.stop(world, owner, handle);
        Frames(3);
        EXPECT_EQ(Resumed(), 1u + c.resumesAfterStop);
        EXPECT_FALSE(world.routines().IsRunning(handle));
    }
}

TEST_F(Routines, DisablingTheComponentAloneKeepsItsRoutines) {
    owner.StartRoutine(Steps(&journal, engine::NextFrame(), 3));
    // Unlike deactivating the object, this leaves the routine running: three frames, three
    // resumes.
    owner.SetEnabled(false);
    Frames(3);
    EXPECT_EQ(Resumed(), 3u);
}

TEST_F(Routines, AnErrorEndsOnlyThatRoutine) {
    Journal healthy;
    owner.StartRoutine(Failing(&journal));
    owner.StartRoutine(Steps(&healthy, engine::NextFrame(), 3));
    Frames(3);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"routine failed"}));
    EXPECT_EQ(std::count(healthy.begin(), healthy.end(), "resumed"), 3);
    // The failed routine and the finished one have both been removed.
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsAnError) {
    owner.gameObject().SetActive(false);
    // The refusal is a logged error and an empty handle, not an exception. Calling Steps runs none
    // of its body, so "begin" is never written.
    auto handle = owner.StartRoutine(Steps(&journal, engine::NextFrame()));
    EXPECT_FALSE(handle);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Coroutine couldn't be started because the game "
                                                  "object 'Owner' is inactive!"}));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "begin"), 0);
}

}  // namespace
