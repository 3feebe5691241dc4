#include <gtest/gtest.h>

#include "core/delay_handler.hpp"
#include "engine/base/errors.hpp"
#include "support/test_world.hpp"

namespace {

using Templates::DelayHandler;

class Delays : public testing_support::TestWorld {
protected:
    void SetUp() override {
        world.AddScene("Level", [this](engine::Scene&) {
            world.CreateObject("Delays").AddComponent<DelayHandler>();
        });
        world.LoadScene("Level");
    }
    std::vector<std::string> fired;
    DelayHandler::Action Mark(std::string name) {
        return [this, name] { fired.push_back(name); };
    }
};

TEST_F(Delays, StoppedGameTimeHoldsOnlyTheGameTimeCall) {
    auto& delays = DelayHandler::Instance();
    delays.DelayedCallCoroutine(1, Mark("game"));
    delays.DelayedCallCoroutineRealtime(1, Mark("real"));
    delays.DelayedCallAsync(1, Mark("async"));
    world.time().SetTimeScale(0);
    Seconds(1.5);
    EXPECT_EQ(fired, (std::vector<std::string>{"async", "real"}));
    world.time().SetTimeScale(1);
    Seconds(1.0);
    EXPECT_EQ(fired.back(), "game");
}

TEST_F(Delays, GameTimeCallFiresAfterItsDelay) {
    DelayHandler::Instance().DelayedCallCoroutine(1, Mark("game"));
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
    delays.gameObject().SetActive(false);
    delays.gameObject().SetActive(true);
    Seconds(1.0);
    EXPECT_TRUE(fired.empty());
}

TEST_F(Delays, MissingCallbackWaitsAndEnds) {
    DelayHandler::Instance().DelayedCallCoroutine(0.1f, {});
    Seconds(0.5);
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(Delays, AsyncDelayRoundsToMillisecondsAndZeroRunsAtOnce) {
    auto& delays = DelayHandler::Instance();
    delays.DelayedCallAsync(0.0004f, Mark("now"));
    EXPECT_EQ(fired, (std::vector<std::string>{"now"}))
        << "0.4 ms rounds to 0 and runs in the call";
    delays.DelayedCallAsync(0.1f, Mark("later"));
    Frames(5);
    EXPECT_EQ(fired.size(), 1u);
    Frames(1);
    EXPECT_EQ(fired.back(), "later");
}

TEST_F(Delays, AsyncCallbackErrorIsLoggedAndTheGameGoesOn) {
    auto& delays = DelayHandler::Instance();
    delays.DelayedCallAsync(0.1f, [] { throw engine::InvalidOperationError("late failure"); });
    delays.DelayedCallAsync(0.1f, Mark("next"));
    Seconds(0.2);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"late failure"}));
    EXPECT_EQ(fired, (std::vector<std::string>{"next"}));
}

}  // namespace
