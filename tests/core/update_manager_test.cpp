/*
 * Checks the callback lists that UpdateManager runs in the update, late update and fixed update of
 * each frame. Callbacks run in the order they were added, and duplicates are kept. An error in a
 * callback, or a change to the list while it runs, ends that run only. The fixture's two counters
 * write their names to a shared journal, from which the tests read the order and number of calls.
 */
#include <gtest/gtest.h>

#include "core/update_manager.hpp"
#include "support/probe.hpp"
#include "support/test_world.hpp"

namespace {

using Templates::UpdateManager::UpdateManager;

struct Counter {
    std::vector<std::string>* journal;
    std::string name;
    void Tick() {
        // The suffix marks calls made inside a physics step, so the journal tells fixed updates
        // from the others.
        journal->push_back(name +
                           (engine::World::Current().time().inPhysicsStep() ? ".fixed" : ""));
    }
};

class Updates : public testing_support::TestWorld {
protected:
    UpdateManager& manager = world.CreateObject("Updates").AddComponent<UpdateManager>();
    std::vector<std::string> journal;
    Counter a{&journal, "a"};
    Counter b{&journal, "b"};
    // The actions hold the addresses of the counters, which stay valid as both are members of the
    // fixture.
    UpdateManager::Action tickA = UpdateManager::Action::Bind<&Counter::Tick>(&a);
    UpdateManager::Action tickB = UpdateManager::Action::Bind<&Counter::Tick>(&b);
};

TEST_F(Updates, CallbackAddedTwiceRunsTwiceAndOneStopRemovesOne) {
    manager.StartUpdate(tickA);
    manager.StartUpdate(tickB);
    manager.StartUpdate(tickA);
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a"}));
    // A newly bound action equals the stored one when object and method match. Stopping it removes
    // the first "a" of a, b, a and leaves b, a.
    manager.StopUpdate(UpdateManager::Action::Bind<&Counter::Tick>(&a));
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "a"}));
}

TEST_F(Updates, LateUpdatesRunOncePerFrameAndNeverInAPhysicsStep) {
    manager.StartLateUpdate(tickA);
    manager.StartFixedUpdate(tickB);
    // One second is 60 frames but only 50 physics steps, so the two counts would differ from these
    // if either list ran in the wrong phase.
    Seconds(1.0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a"), 60);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.fixed"), 50);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.fixed"), 0);
}

TEST_F(Updates, ChangingAListWhileItRunsEndsTheRunWithAnError) {
    // The adder changes the very list that is running. The run stops right after it, so neither
    // tickA nor the newly added tickB gets a turn in this frame.
    UpdateManager::Action adder = [this] { manager.StartUpdate(tickB); };
    manager.StartUpdate(adder);
    manager.StartUpdate(tickA);
    Frames(1);
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "Collection was modified; enumeration operation may not execute."}));
    EXPECT_TRUE(journal.empty()) << "the rest of the run is skipped";
}

TEST_F(Updates, ErrorInACallbackSkipsTheRestUntilTheNextRun) {
    int failures = 0;
    manager.StartUpdate([&] {
        // The failing callback stays in the list: it runs and throws in both frames, and tickA
        // behind it is skipped both times.
        ++failures;
        throw engine::InvalidOperationError("tick failed");
    });
    manager.StartUpdate(tickA);
    Frames(2);
    EXPECT_EQ(failures, 2);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(Updates, CallbacksOfADestroyedComponentAreForgotten) {
    auto& ticker = world.CreateObject("Ticker").AddComponent<testing_support::Probe>();
    int ticks = 0;
    // BoundTo gives the lambda an owner, so the manager can drop it once the probe is destroyed.
    manager.StartUpdate(UpdateManager::Action::BoundTo(&ticker, [&] { ++ticks; }));
    manager.StartUpdate(tickA);
    Frames(1);
    EXPECT_EQ(ticks, 1);
    world.Destroy(ticker.gameObject());
    // In the first of these frames the probe still exists and ticks a second time; in the second
    // it is gone. tickA runs in all three frames.
    Frames(2);
    EXPECT_EQ(ticks, 2) << "the object goes at the end of the frame it is destroyed in";
    EXPECT_TRUE(Errors().empty()) << "forgetting is no change to the running list";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a"), 3);
}

TEST_F(Updates, LockedFrameRateIsSetOnCreation) {
    // The fields are set after AddComponent but before EndBuild, so the component sees them when
    // the build takes effect.
    world.BeginBuild();
    auto& locked = world.CreateObject("Locked").AddComponent<UpdateManager>();
    locked.lockFrameRate = true;
    locked.targetFrameRate = 30;
    world.EndBuild();
    EXPECT_EQ(world.time().targetFrameRate(), 30);
}

}  // namespace
