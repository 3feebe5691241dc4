/*
 * Schedules callbacks through DelayHandler's game-time, realtime and asynchronous calls, steps a
 * simulated world by frames or seconds, and checks which callbacks ran and in what order. The
 * callbacks append their names to a list shared by the fixture. The two timed kinds end with the
 * handler's scene or its deactivation, while an asynchronous call goes on unless its callback is
 * bound to a destroyed component.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/delay_handler.hpp"
#include "engine/base/errors.hpp"
#include "support/probe.hpp"
#include "support/test_world.hpp"

namespace {

using Templates::DelayHandler;

// The counter is held by pointer so that it can live in the test and still be read after this
// component is destroyed.
struct Target : engine::Component {
    ENGINE_TYPE_NAME("Tests.Target")
    int* calls = nullptr;
    void Hit() { ++*calls; }
};

class Delays : public testing_support::TestWorld {
protected:
    void SetUp() override {
        // The handler is created by a scene builder, so loading "Level" a second time destroys the
        // old handler and makes a new one. The unload tests depend on this.
        world.AddScene("Level", [this](engine::Scene&) {
            world.CreateObject("Delays").AddComponent<DelayHandler>();
        });
        world.LoadScene("Level");
    }
    std::vector<std::string> fired;
    DelayHandler::Action Mark(std::string name) {
        // The name is captured by value because the callback runs long after Mark has returned.
        return [this, name] { fired.push_back(name); };
    }
};

TEST_F(Delays, StoppedGameTimeHoldsOnlyTheGameTimeCall) {
    auto& delays = DelayHandler::Instance();
    delays.DelayedCallCoroutine(1, Mark("game"));
    delays.DelayedCallCoroutineRealtime(1, Mark("real"));
    delays.DelayedCallAsync(1, Mark("async"));
    // At scale 0 game time stands still, so 1.5 s of stepping passes the one-second delay of the
    // other two calls but leaves the game-time call waiting. It fires once the scale is 1 again
    // and a further second has gone by.
    world.time().SetTimeScale(0);
    Seconds(1.5);
    EXPECT_EQ(fired, (std::vector<std::string>{"async", "real"}));
    world.time().SetTimeScale(1);
    Seconds(1.0);
    EXPECT_EQ(fired.back(), "game");
}

TEST_F(Delays, GameTimeCallFiresAfterItsDelay) {
    DelayHandler::Instance().DelayedCallCoroutine(1, Mark("game"));
    // A frame is 1/60 s, so 59 frames fall just short of one second and the sixtieth completes it.
    Frames(59);
    EXPECT_TRUE(fired.empty());
    Frames(1);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(Delays, UnloadDropsTimedCallsButNotTheAsynchronousOne) {
    auto& delays = DelayHandler::Instance();
    delays.DelayedCallCoroutine(0.5f, Mark("game"));
    delays.DelayedCallCoroutineRealtime(0.5f, Mark("real"));
    delays.DelayedCallAsync(0.5f, Mark("async"));
    world.LoadScene("Level");
    Seconds(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"async"}));
}

TEST_F(Delays, DeactivatedHandlerDropsItsTimedCalls) {
    auto& delays = DelayHandler::Instance();
    delays.DelayedCallCoroutine(0.5f, Mark("game"));
    // Switching the object off ends the waiting routine, and switching it on again does not bring
    // the routine back.
    delays.gameObject().SetActive(false);
    delays.gameObject().SetActive(true);
    Seconds(1.0);
    EXPECT_TRUE(fired.empty());
}

TEST_F(Delays, MissingCallbackWaitsAndEnds) {
    // An empty action is accepted: the delay runs out, nothing is called, no error is logged and
    // no routine is left behind.
    DelayHandler::Instance().DelayedCallCoroutine(0.1f, {});
    Seconds(0.5);
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(Delays, AsyncDelayRoundsToMillisecondsAndZeroRunsAtOnce) {
    auto& delays = DelayHandler::Instance();
    delays.DelayedCallAsync(0.0006f, Mark("rounded up"));
    EXPECT_TRUE(fired.empty()) << "0.6 ms rounds to 1 ms, not down to none";
    delays.DelayedCallAsync(0.0004f, Mark("now"));
    EXPECT_EQ(fired, (std::vector<std::string>{"now"}))
        << "0.4 ms rounds to 0 and runs in the call";
    // One frame lasts about 16.7 ms, well past the 1 ms delay.
    Frames(1);
    EXPECT_EQ(fired.back(), "rounded up");
    // Resetting the list to one entry lets the size check below show that nothing was added yet.
    fired = {"now"};
    delays.DelayedCallAsync(0.1f, Mark("later"));
    // Five frames make about 83 ms, short of the 100 ms delay; the sixth reaches it.
    Frames(5);
    EXPECT_EQ(fired.size(), 1u);
    Frames(1);
    EXPECT_EQ(fired.back(), "later");
}

TEST_F(Delays, AsyncDelayThatIsNoFiniteNumberOrTooLongIsRefused) {
    struct Case {
        float delay;
        const char* named;
    };
    // The last case is finite, but 3,000,000 s is 3,000,000,000 ms, more than a signed 32-bit
    // integer can hold. The error has to name the refused value.
    for (Case c :
         {Case{std::numeric_limits<float>::quiet_NaN(), "NaN"},
          Case{std::numeric_limits<float>::infinity(), "Infinity"}, Case{3e6f, "3000000"}}) {
        SCOPED_TRACE(c.named);
        try {
            DelayHandler::Instance().DelayedCallAsync(c.delay, Mark("refused"));
            ADD_FAILURE() << "expected an error";
        } catch (const engine::Error& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
    Seconds(0.1);
    EXPECT_TRUE(fired.empty());
    // A refused call must leave no timer behind, not merely a callback that never runs.
    EXPECT_EQ(world.timers().Pending(), 0u);
}

// The call outlives its scene, but not the component its callback is bound to.
TEST_F(Delays, AsyncCallBoundToAComponentOfTheUnloadedSceneIsDropped) {
    int calls = 0;
    auto& target = world.CreateObject("Target").AddComponent<Target>();
    target.calls = &calls;
    // Bind ties the action to the component, which lets the handler drop it when the component is
    // gone. The action from Mark names no component and therefore survives the same unload.
    DelayHandler::Instance().DelayedCallAsync(0.5f,
                                              DelayHandler::Action::Bind<&Target::Hit>(&target));
    DelayHandler::Instance().DelayedCallAsync(0.5f, Mark("async"));
    world.LoadScene("Level");
    Seconds(1.0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(fired, (std::vector<std::string>{"async"}));
}

TEST_F(Delays, GameTimeCallOfNoDelayRunsInTheNextFrame) {
    Frames(1);
    auto& delays = DelayHandler::Instance();
    auto& caller = world.CreateObject("Caller").AddComponent<testing_support::Probe>();
    // The request is made from inside an update, and the flag keeps it to a single one although
    // the callback runs every frame.
    caller.onUpdate = [&, asked = false]() mutable {
        if (!asked) {
            asked = true;
            delays.DelayedCallCoroutine(0, Mark("game"));
        }
    };
    Frames(1);
    EXPECT_TRUE(fired.empty()) << "asked for during this frame's updates";
    Frames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"game"}));
}

TEST_F(Delays, AsyncCallbackErrorIsLoggedAndTheGameGoesOn) {
    auto& delays = DelayHandler::Instance();
    // Both calls fall due together, so the second one shows that a throwing callback does not stop
    // those after it.
    delays.DelayedCallAsync(0.1f, [] { throw engine::InvalidOperationError("late failure"); });
    delays.DelayedCallAsync(0.1f, Mark("next"));
    Seconds(0.2);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"late failure"}));
    EXPECT_EQ(fired, (std::vector<std::string>{"next"}));
}

}  // namespace
