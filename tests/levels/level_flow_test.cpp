/*
 * Follows a level from its loading to its end: the preloader picks the stored level, a press
 * starts the game and a finish volume wins it after a delay. The fixture counts start and win
 * events on the hub of the loaded scene, while the finish tests add physics, a player and a crate
 * and move these in and out of the volume. Since the win is a delayed call, the tests also watch
 * the pending timers, including one that outlives its scene.
 */
#include <gtest/gtest.h>

#include "core/constants.hpp"
#include "core/delay_handler.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "level_world.hpp"
#include "levels/finish_trigger.hpp"
#include "levels/preloader.hpp"
#include "levels/start_on_click.hpp"

namespace {

using levels_testing::LevelManager;
using Templates::Observer;

class LevelFlow : public levels_testing::LevelWorld {
protected:
    int starts = 0;
    int wins = 0;

    // Call it after a level is loaded. The handlers go to the hub that exists at that moment, and
    // the hub of a later scene is not counted.
    void CountEvents() {
        Observer::Instance().OnStartGame.Add([this] { ++starts; });
        Observer::Instance().OnWinLevel.Add([this] { ++wins; });
    }
};

TEST_F(LevelFlow, PreloaderResumesAtTheStoredLevelWithoutMovingTheCounters) {
    world.prefs().SetInt("CurrentLevelIndex", 2);
    world.prefs().SetInt("CurrentDisplayLevelNumber", 7);
    world.AddScene("Boot", [this](engine::Scene&) {
        // The level objects come first, because the preloader's reference is filled by looking up
        // the manager they contain.
        BuildLevelObjects();
        world.CreateObject("Preloader").AddComponent<Templates::Preloader>().levelManager =
            world.FindObjectOfType<LevelManager>();
    });
    // Boot was added before the levels, so the stored index 2 has to be read as a place in the
    // level list and not as a scene number.
    AddLevels({{"Level_0"}, {"Level_1"}, {"Level_2"}});
    world.LoadScene("Boot");
    Frames(1);
    EXPECT_EQ(world.activeScene().name(), "Level_2");
    EXPECT_EQ(LevelManager::Instance().CurrentLevelIndex(), 2);
    EXPECT_EQ(LevelManager::Instance().CurrentDisplayLevelNumber(), 7);
}

TEST_F(LevelFlow, FirstPressStartsTheLevelOnceAndSwitchesTheControlOff) {
    extraObjects = [this] {
        world.CreateObject("Start").AddComponent<Templates::UI::StartOnClick>();
    };
    AddLevels({{"Level_0"}});
    world.LoadScene(0);
    CountEvents();
    engine::Ref<Templates::UI::StartOnClick> control =
        world.FindObjectOfType<Templates::UI::StartOnClick>();
    // Frames without a press must not start the level by themselves.
    Frames(2);
    EXPECT_EQ(starts, 0);
    input->Press({10, 10});
    Frames(1);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(Observer::Instance().IsGameLaunched());
    EXPECT_FALSE(control->gameObject().activeSelf());
    input->Release();
    // A second press after the release finds the control switched off, so the count stays at 1.
    input->Press({10, 10});
    Frames(2);
    EXPECT_EQ(starts, 1);
}

// A finish volume at the origin, the player and a crate waiting beside it; the engine's trigger
// detection reports their entries.
class FinishTrigger : public LevelFlow {
protected:
    // Leaves each test in a level that has been started. The physics extension is requested before
    // the scene loads, and events are counted from before the start event.
    void SetUp() override {
        world.Extension<engine::Physics>();
        extraObjects = [this] {
            world.CreateObject("Delays").AddComponent<Templates::DelayHandler>();
            engine::GameObject& volume = world.CreateObject("Finish");
            volume.SetTag(std::string(Templates::Constants::Tags::FinishTrigger));
            volume.AddComponent<engine::BoxCollider>().SetTrigger(true);
            finish = &volume.AddComponent<Templates::Finish>();
            // Player and crate wait 5 units to either side of the volume, so an entry happens only
            // when a test moves one of them.
            player = &Body("Player", {5, 0, 0});
            player->SetTag(std::string(Templates::Constants::Tags::Player));
            crate = &Body("Crate", {-5, 0, 0});
        };
        AddLevels({{"Level_0"}, {"Level_1"}});
        world.LoadScene(0);
        Frames(1);
        CountEvents();
        InFrame([] { Observer::Instance().OnStartGame.Raise(); });
    }

    engine::GameObject& Body(const std::string& name, engine::Vec3 position) {
        engine::GameObject& body = world.CreateObject(name);
        body.transform().SetPosition(position);
        body.AddComponent<engine::BoxCollider>();
        return body;
    }
    // Moves a body into the volume and lets one physics step see it.
    void Enter(engine::GameObject& body) {
        body.transform().SetPosition({0, 0, 0});
        Frames(2);
    }
    void Leave(engine::GameObject& body) {
        body.transform().SetPosition({5, 0, 0});
        Frames(2);
    }

    engine::Ref<Templates::Finish> finish;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> crate;
};

TEST_F(FinishTrigger, PlayerEntryWinsOnceAfterTheDelay) {
    // The two entries schedule two calls. After 0.8 seconds neither has won, and after 1.1 seconds
    // both have run but the win event was raised once.
    Enter(*player);
    Leave(*player);
    Enter(*player);
    EXPECT_EQ(world.timers().Pending(), 2u) << "every entry schedules a call";
    Seconds(0.8);
    EXPECT_EQ(wins, 0);
    Seconds(0.3);
    EXPECT_EQ(wins, 1) << "the hub lets one win through";
    EXPECT_EQ(world.timers().Pending(), 0u);
}

TEST_F(FinishTrigger, OtherObjectsAndAnUnarmedTriggerDoNothing) {
    Enter(*crate);
    // The crate is refused for lacking the player's tag. With callWin off, the player's own entry
    // must schedule nothing either.
    finish->callWin = false;
    Enter(*player);
    Seconds(2);
    EXPECT_EQ(wins, 0);
    EXPECT_EQ(world.timers().Pending(), 0u);
    EXPECT_TRUE(Observer::Instance().IsGameLaunched());
}

TEST_F(FinishTrigger, CallPendingWhenTheSceneGoesFindsNoHubAndDoesNothing) {
    // Set before the entry, and short enough that the one second waited below runs well past it.
    finish->delay = 0.5f;
    Enter(*player);
    // Loads the next level while the win call is still pending.
    Next();
    Frames(1);
    // The new level is started so that a win reaching its hub would show. The game still being
    // launched at the end proves that the old call did not end it.
    InFrame([] { Observer::Instance().OnStartGame.Raise(); });
    Seconds(1);
    EXPECT_EQ(world.activeScene().name(), "Level_1");
    EXPECT_EQ(world.timers().Pending(), 0u);
    EXPECT_TRUE(Observer::Instance().IsGameLaunched()) << "the new level's hub was not touched";
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
