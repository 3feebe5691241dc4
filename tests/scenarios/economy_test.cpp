#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "ads/ads_manager.hpp"
#include "ads/simulated_advert.hpp"
#include "app/game/game_content.hpp"
#include "app/game/screen_point.hpp"
#include "app/game_store.hpp"
#include "app/options.hpp"
#include "core/observer.hpp"
#include "economy/coin_animator.hpp"
#include "economy/currency_viewer.hpp"
#include "economy/get_money_for_video.hpp"
#include "economy/player_wallet.hpp"
#include "engine/physics/collider.hpp"
#include "engine/prefs/sqlite_prefs.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_events.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"
#include "finish/gift_progress_update_panel.hpp"
#include "finish/reward_multiplier_panel.hpp"
#include "finish/rewarded_multiplier_indicator.hpp"
#include "gameplay/dancer.hpp"
#include "gameplay/platform.hpp"
#include "scenario_content.hpp"

namespace {

using Templates::Ads::SimulatedAdvert;
using Templates::UI::RewardMultiplier::RewardMultiplierPanel;

using scenario::kFrameSeconds;

// A pointer that plays its steps a frame each: a click is a press and, on the next frame, the
// release; a drag presses, moves and releases.
class Clicker final : public engine::InputSource {
public:
    void Click(engine::Vec2 point) {
        steps_.push_back({engine::InputEventKind::Press, point});
        steps_.push_back({engine::InputEventKind::Release, point});
    }
    void Press(engine::Vec2 point) { steps_.push_back({engine::InputEventKind::Press, point}); }
    void Move(engine::Vec2 point) { steps_.push_back({engine::InputEventKind::Move, point}); }
    void Release() { steps_.push_back({engine::InputEventKind::Release, {}}); }
    std::size_t stepsLeft() const { return steps_.size(); }
    void Poll(double, engine::InputState& state) override {
        if (!steps_.empty()) {
            state.Apply(steps_.front().first, steps_.front().second, {});
            steps_.pop_front();
        }
    }

private:
    std::deque<std::pair<engine::InputEventKind, engine::Vec2>> steps_;
};

// The shipped game on a fresh data folder with the simulated adverts, started at a level.
class EconomyScenario : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("groovegrid-economy-" + std::to_string(std::random_device{}()));
        app::Options options;
        options.contentDir = GG_CONTENT_DIR;
        options.dataDir = dataDir;
        app::PrepareDataFolder(dataDir);
        std::string problem;
        auto store = app::OpenGameStore(dataDir, world.log(), problem);
        ASSERT_NE(store, nullptr) << problem;
        content = std::make_unique<app::GameContent>(world, options, std::move(store));
        ASSERT_TRUE(content->ok()) << content->error();
        auto clicker = std::make_unique<Clicker>();
        pointer = clicker.get();
        world.input().SetSource(std::move(clicker));
        content->Start("Level_2");
        // The first rewarded video is loaded half a second after the start.
        Seconds(1);
    }
    void TearDown() override {
        world.Shutdown();
        content.reset();
        std::filesystem::remove_all(dataDir);
    }

    void Seconds(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrameSeconds) {
            world.Step(kFrameSeconds);
        }
    }
    // Clicks the button through the pointer, as a mouse would.
    void Click(engine::Button& button) {
        std::optional<engine::Vec2> point = world.Extension<engine::UiEvents>().ClickPoint(button);
        ASSERT_TRUE(point.has_value()) << button.gameObject().name() << " cannot be clicked";
        pointer->Click(*point);
        Seconds(2 * kFrameSeconds);
    }
    SimulatedAdvert& Advert() { return *world.FindObjectOfType<SimulatedAdvert>(); }
    int Coins() { return Templates::PlayerWallet::Instance().GetCurrencyCurrentValue("Coin"); }
    std::string Counter() {
        return Templates::UI::CurrencyViewer::Instance()._coinsText->PlainText();
    }
    int CoinsInFlight() {
        int flying = 0;
        for (engine::Transform* coin :
             Templates::UI::CoinAnimator::Instance().transform().children()) {
            flying += coin->gameObject().activeSelf() ? 1 : 0;
        }
        return flying;
    }

    // Each unmerged platform whose dancer another platform's dancer can merge with, and that one.
    std::vector<std::pair<Platform*, Platform*>> MatchingPairs() {
        std::vector<std::pair<Platform*, Platform*>> pairs;
        auto platforms = world.FindObjectsOfType<Platform>();
        for (Platform* target : platforms) {
            for (Platform* source : platforms) {
                if (target != source && !target->IsChangedComplite() && target->Dancer() &&
                    source->Dancer() && source->Dancer() != target->Dancer() &&
                    source->Dancer()->DanceType() == target->Dancer()->DanceType()) {
                    pairs.emplace_back(source, target);
                    break;
                }
            }
        }
        return pairs;
    }
    static engine::Vec2 Screen(engine::Vec3 point) {
        std::optional<engine::Vec3> screen = app::ThroughMainCamera(point);
        EXPECT_TRUE(screen.has_value());
        return screen ? engine::Vec2{screen->x, screen->y} : engine::Vec2{};
    }
    // Presses on the source's dancer and moves over bare ground onto the target, still held.
    void DragOver(const std::pair<Platform*, Platform*>& pair) {
        const engine::Vec3 target = pair.second->transform().position();
        const engine::Vec2 from =
            Screen(pair.first->Dancer()->transform().position() + engine::Vec3{0, 0.8f, 0});
        // Just past the tile's edge, on bare ground, so the target is the platform remembered.
        float half = 0.5f;
        if (auto* box = pair.second->gameObject().GetComponent<engine::BoxCollider>()) {
            half = box->size().x * 0.5f * pair.second->transform().lossyScale().x;
        }
        const engine::Vec2 beside = Screen(target + engine::Vec3{half + 0.1f, 0, 0});
        pointer->Press(from);
        for (int i = 1; i <= 4; ++i) {
            pointer->Move(from + (beside - from) * (static_cast<float>(i) / 4));
        }
        pointer->Move(Screen(target));
        Seconds(7 * kFrameSeconds);
    }
    int CompletePlatforms() {
        int complete = 0;
        for (Platform* platform : world.FindObjectsOfType<Platform>()) {
            complete += platform->IsChangedComplite() ? 1 : 0;
        }
        return complete;
    }

    std::filesystem::path dataDir;
    engine::World world;
    std::unique_ptr<app::GameContent> content;
    Clicker* pointer = nullptr;
};

TEST_F(EconomyScenario, AWatchedVideoMultipliesTheLevelRewardIntoTheCounter) {
    auto* panel = world.FindObjectOfType<RewardMultiplierPanel>();
    ASSERT_NE(panel, nullptr);
    engine::GameObject& body = panel->multiplierIndicator->gameObject();
    EXPECT_FALSE(body.activeSelf());
    const int before = Coins();
    EXPECT_EQ(Counter(), std::to_string(before));

    // Opened as the end-of-level queue opens it, with the level's 125 coins.
    int closed = 0;
    panel->ShowPanel(125, [&closed] { ++closed; });
    Seconds(0.5);
    EXPECT_TRUE(body.activeInHierarchy());
    Click(*panel->getRewardButton);
    const int multiplier = panel->CurrentMultiplierValue();
    ASSERT_GE(multiplier, 2);
    ASSERT_LE(multiplier, 5);
    EXPECT_EQ(panel->coinsText->PlainText(), std::to_string(125 * multiplier));
    ASSERT_EQ(Advert().showing(), SimulatedAdvert::Kind::Rewarded);

    Seconds(3.1);
    EXPECT_EQ(Advert().showing(), SimulatedAdvert::Kind::None);
    const int expected = before + 125 * multiplier;
    EXPECT_EQ(Coins(), expected);
    EXPECT_EQ(Counter(), std::to_string(expected));
    EXPECT_GT(CoinsInFlight(), 0);
    EXPECT_EQ(world.prefs().GetInt("CoinAmount", -1), expected);
    EXPECT_TRUE(body.activeSelf());

    Seconds(2.1);
    EXPECT_FALSE(body.activeSelf());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(CoinsInFlight(), 0);
}

// The whole road after a win: the queue opens the reward panel with the level's 125 coins, its
// no-thanks button pays them plainly, the gift panel follows with the level's step and its boost
// offer, and declining that loads the next level.
TEST_F(EconomyScenario, AWinLeadsThroughTheRewardAndTheGiftPanelToTheNextLevel) {
    auto* panel = world.FindObjectOfType<RewardMultiplierPanel>();
    auto* gifts =
        world.FindObjectOfType<Templates::ItemSystems::GiftSystem::UI::GiftProgressUpdatePanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(gifts, nullptr);
    const int before = Coins();
    Templates::Observer::Instance().OnStartGame.Raise();
    Templates::Observer::Instance().CallOnWinLevel();
    Seconds(1.5);
    ASSERT_TRUE(panel->multiplierIndicator->gameObject().activeInHierarchy());
    EXPECT_EQ(panel->coinsText->PlainText(), std::to_string(125 * panel->CurrentMultiplierValue()));
    EXPECT_FALSE(gifts->_panelContainer->activeSelf()) << "the gift panel waits for the reward";

    Seconds(2.6);
    Click(*panel->noThanksButton);
    EXPECT_EQ(Coins(), before + 125);
    EXPECT_EQ(world.prefs().GetInt("CoinAmount", -1), before + 125);
    EXPECT_FALSE(panel->multiplierIndicator->gameObject().activeSelf());
    ASSERT_TRUE(gifts->_panelContainer->activeSelf());
    const std::string gift = gifts->NextGift()->Name();
    EXPECT_EQ(world.prefs().GetInt(gift + "ReceiveProgress", -1),
              gifts->NextGift()->IncreaseValue());
    ASSERT_TRUE(gifts->_boostPanel->gameObject().activeSelf());

    Seconds(1.6);
    const engine::Scene* level = &world.activeScene();
    Click(*gifts->_boostPanel->noThanksButton);
    Seconds(0.1);
    // Started here without the preloader, the level list still stood at its first level, so the
    // next one is the list's second: this very scene, loaded anew.
    EXPECT_NE(&world.activeScene(), level);
    EXPECT_EQ(world.prefs().GetInt("CurrentLevelIndex", -1), 1);
}

TEST_F(EconomyScenario, TheCoinsForVideoButtonPaysAfterAWatchedVideo) {
    auto* offer = world.FindObjectOfType<Templates::UI::GetMoneyForVideo>();
    ASSERT_NE(offer, nullptr);
    const int before = Coins();
    Click(*offer->button);
    ASSERT_EQ(Advert().showing(), SimulatedAdvert::Kind::Rewarded);
    Seconds(3.1);
    EXPECT_EQ(Coins(), before + offer->_moneyAmount);
    EXPECT_EQ(Counter(), std::to_string(before + offer->_moneyAmount));

    // Closed early, the next video pays nothing.
    Seconds(0.6);
    Click(*offer->button);
    Click(*Advert().closeButton);
    Seconds(3.5);
    EXPECT_EQ(Coins(), before + offer->_moneyAmount);
}

TEST_F(EconomyScenario, TheAdsManagerOfTheFirstSceneOutlivesLevelLoads) {
    Templates::Ads::AdsManager* first = &Templates::Ads::AdsManager::Instance();
    world.LoadScene("Level_3");
    Seconds(0.1);
    EXPECT_EQ(world.activeScene().name(), "Level_3");
    EXPECT_EQ(&Templates::Ads::AdsManager::Instance(), first);
    EXPECT_EQ(world.FindObjectsOfType<Templates::Ads::AdsManager>().size(), 1u);
}

TEST_F(EconomyScenario, AnAdvertOnScreenTakesTheDragsMeantForTheBoard) {
    int wins = 0;
    Templates::Observer::Instance().OnWinLevel.Add([&wins] { ++wins; });
    auto pairs = MatchingPairs();
    ASSERT_GE(pairs.size(), world.FindObjectsOfType<Platform>().size() / 2);

    // A drag held over a matching dancer when the advert comes up is let go without a merge.
    DragOver(pairs.front());
    Advert().settings.advertSeconds = 30;
    Templates::Ads::AdsManager::Instance().ShowRewardedAd("Shop_Coins");
    ASSERT_EQ(Advert().showing(), SimulatedAdvert::Kind::Rewarded);
    pointer->Release();
    Seconds(1);
    EXPECT_EQ(CompletePlatforms(), 0);

    // Under the advert, drags onto every platform that could be merged change nothing.
    for (const auto& pair : pairs) {
        DragOver(pair);
        pointer->Release();
        Seconds(0.2);
    }
    Seconds(1.5);
    EXPECT_EQ(CompletePlatforms(), 0);
    EXPECT_EQ(wins, 0);

    Click(*Advert().closeButton);
    EXPECT_EQ(Advert().showing(), SimulatedAdvert::Kind::None);
    DragOver(pairs.front());
    pointer->Release();
    Seconds(0.5);
    EXPECT_EQ(CompletePlatforms(), 1);
    EXPECT_TRUE(pairs.front().second->IsChangedComplite());
}

}  // namespace
