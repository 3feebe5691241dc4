/*
 * Checks the Observer's events and the gate around the end of a level. Raising OnStartGame opens
 * the gate, and the first CallOnWinLevel or CallOnLoseLevel closes it and raises its event;
 * further ends are ignored until the next start. The fixture counts wins and losses through
 * listeners of its own, and runs one frame first because an earlier start would not open the gate.
 */
#include <gtest/gtest.h>

#include "core/observer.hpp"
#include "support/test_world.hpp"

namespace {

using Templates::Observer;

class Hub : public testing_support::TestWorld {
protected:
    Observer& hub = world.CreateObject("Hub").AddComponent<Observer>();
    int wins = 0;
    int losses = 0;

    void SetUp() override {
        hub.OnWinLevel.Add([this] { ++wins; });
        hub.OnLoseLevel.Add([this] { ++losses; });
        Frames(1);  // the hub hears its own start from its first frame on
    }
};

// The logged texts are not all the event names: OnLoadNextScene logs "OnLoadNextLevel" and
// OnRestartScene logs "OnRestart".
TEST_F(Hub, DefaultHandlersLogEachEvent) {
    hub.OnStartGame.Raise();
    hub.OnLoseLevel.Raise();
    hub.OnWinLevel.Raise();
    hub.OnLoadNextScene.Raise();
    hub.OnRestartScene.Raise();
    EXPECT_EQ(log->Texts(), (std::vector<std::string>{"OnStartGame", "OnLoseLevel", "OnWinLevel",
                                                      "OnLoadNextLevel", "OnRestart"}));
}

TEST_F(Hub, DefaultHandlerRunsBeforeListenersAdded) {
    std::vector<bool> loggedBefore;
    // The listener notes whether the default handler's line is already in the log at the moment it
    // is called, which proves the order.
    hub.OnLoadNextScene.Add([&] { loggedBefore.push_back(log->Contains("OnLoadNextLevel")); });
    hub.OnLoadNextScene.Raise();
    EXPECT_EQ(loggedBefore, (std::vector<bool>{true}));
}

TEST_F(Hub, WinBeforeStartIsIgnoredAndNotBroughtBack) {
    // The early win is dropped rather than queued, so the start that follows does not deliver it.
    hub.CallOnWinLevel();
    hub.OnStartGame.Raise();
    EXPECT_EQ(wins, 0);
    EXPECT_TRUE(hub.IsGameLaunched());
}

TEST_F(Hub, OneStartLetsExactlyOneEndThrough) {
    hub.OnStartGame.Raise();
    hub.CallOnWinLevel();
    hub.CallOnWinLevel();
    hub.CallOnLoseLevel();
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(losses, 0);
    EXPECT_FALSE(hub.IsGameLaunched());
    // A new start opens the gate again, and the loss refused above now counts.
    hub.OnStartGame.Raise();
    hub.CallOnLoseLevel();
    EXPECT_EQ(losses, 1);
}

// The gate closes before the end is raised, so a listener that reports another end from inside
// the raise (or reads the flag) finds the level over.
TEST_F(Hub, TheGateClosesBeforeTheEndIsRaised) {
    std::vector<bool> launchedDuringRaise;
    hub.OnWinLevel.Add([&] {
        launchedDuringRaise.push_back(hub.IsGameLaunched());
        // Were the gate still open here, this call would raise the win again from within its own
        // raise.
        hub.CallOnWinLevel();
        hub.CallOnLoseLevel();
    });
    hub.OnStartGame.Raise();
    hub.CallOnWinLevel();
    EXPECT_EQ(launchedDuringRaise, (std::vector<bool>{false}));
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(losses, 0);
}

TEST_F(Hub, StartRaisedBeforeTheHubsFirstFrameDoesNotLaunch) {
    auto& fresh = world.CreateObject("Fresh hub").AddComponent<Observer>();
    fresh.OnStartGame.Raise();
    EXPECT_FALSE(fresh.IsGameLaunched());
    Frames(1);
    fresh.OnStartGame.Raise();
    EXPECT_TRUE(fresh.IsGameLaunched());
}

}  // namespace
