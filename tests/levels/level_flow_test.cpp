#include <gtest/gtest.h>

#include "core/constants.hpp"
#include "core/delay_handler.hpp"
#include "engine/collider.hpp"
#include "level_world.hpp"
#include "levels/finish.hpp"
#include "levels/preloader.hpp"
#include "levels/start_on_click.hpp"

namespace {

using levels_testing::LevelManager;
using Templates::Observer;

// A trigger shape for driving the finish volume by hand; its bounds are never asked for.
class TestCollider : public engine::Collider {
public:
    ENGINE_TYPE_NAME("Tests.Collider")
    void WorldBounds(engine::Vec3& min, engine::Vec3& max) const override { min = max = {}; }
};

class LevelFlow : public levels_testing::LevelWorld {
protected:
    int starts = 0;
    int wins = 0;

    void CountEvents() {
        Observer::Instance().OnStartGame.Add([this] { ++starts; });
        Observer::Instance().OnWinLevel.Add([this] { ++wins; });
    }
};

TEST_F(LevelFlow, PreloaderResumesAtTheStoredLevelWithoutMovingTheCounters) {
    world.prefs().SetInt("CurrentLevelIndex", 2);
    world.prefs().SetInt("CurrentDisplayLevelNumber", 7);
    world.AddScene("Boot", [this](engine::Scene&) {
        BuildLevelObjects();
        world.CreateObject("Preloader").AddComponent<Templates::Preloader>().levelManager =
            world.FindObjectOfType<LevelManager>();
    });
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
    Frames(2);
    EXPECT_EQ(starts, 0);
    input->Press({10, 10});
    Frames(1);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(Observer::Instance().IsGameLaunched());
    EXPECT_FALSE(control->gameObject().activeSelf());
    input->Release();
    input->Press({10, 10});
    Frames(2);
    EXPECT_EQ(starts, 1);
}

class FinishTrigger : public LevelFlow {
protected:
    void SetUp() override {
        extraObjects = [this] {
            world.CreateObject("Delays").AddComponent<Templates::DelayHandler>();
            finish = &world.CreateObject("Finish").AddComponent<Templates::Finish>();
            auto& player = world.CreateObject("Player");
            player.SetTag(std::string(Templates::Constants::Tags::Player));
            playerCollider = &player.AddComponent<TestCollider>();
            otherCollider = &world.CreateObject("Crate").AddComponent<TestCollider>();
        };
        AddLevels({{"Level_0"}, {"Level_1"}});
        world.LoadScene(0);
        Frames(1);
        CountEvents();
        InFrame([] { Observer::Instance().OnStartGame.Raise(); });
    }

    engine::Ref<Templates::Finish> finish;
    engine::Ref<TestCollider> playerCollider;
    engine::Ref<TestCollider> otherCollider;
};

TEST_F(FinishTrigger, PlayerEntryWinsOnceAfterTheDelayInRealTime) {
    world.time().SetTimeScale(0);
    finish->OnTriggerEnter(*playerCollider);
    finish->OnTriggerEnter(*playerCollider);
    Seconds(0.9);
    EXPECT_EQ(wins, 0);
    Seconds(0.2);
    EXPECT_EQ(wins, 1) << "both entries scheduled a call; the hub let one win through";
}

TEST_F(FinishTrigger, OtherObjectsAndAnUnarmedTriggerDoNothing) {
    finish->OnTriggerEnter(*otherCollider);
    finish->callWin = false;
    finish->OnTriggerEnter(*playerCollider);
    Seconds(2);
    EXPECT_EQ(wins, 0);
    EXPECT_TRUE(Observer::Instance().IsGameLaunched());
}

TEST_F(FinishTrigger, CallPendingWhenTheSceneGoesFindsNoHubAndDoesNothing) {
    finish->delay = 0.5f;
    finish->OnTriggerEnter(*playerCollider);
    Next();
    Frames(1);
    InFrame([] { Observer::Instance().OnStartGame.Raise(); });
    Seconds(1);
    EXPECT_EQ(world.activeScene().name(), "Level_1");
    EXPECT_TRUE(Observer::Instance().IsGameLaunched()) << "the new level's hub was not touched";
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
