/*
 * Follows a level's start and end from the hub's events through AnalyticsEventSender to the
 * QXManager kit, and reads the result back from the journal file. SetUp boots the first scene,
 * whose preloader moves on to Level_0, so a test begins inside a level with the kit already
 * running. The kit remembers whether a game has started and uses that to pair starts with ends,
 * which is why the order of calls decides what is written. The data folder belongs to one test and
 * is removed afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "analytics/analytics_event_sender.hpp"
#include "analytics/register.hpp"
#include "analytics/sdk_init.hpp"
#include "core/observer.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/data_folder.hpp"
#include "levels/level_manager.hpp"
#include "levels/preloader.hpp"
#include "publisher_kit/kit_environment.hpp"
#include "publisher_kit/qx_manager.hpp"
#include "publisher_kit/register.hpp"
#include "support/analytics_lines.hpp"
#include "support/test_world.hpp"

namespace {

using Quilvex::GameUtils::QXManager;
using Templates::Observer;
using Templates::LevelManagement::LevelManager;
using Lines = std::vector<std::string>;

// Compared as whole lines, so the field order and number format count too. Level_0 is reported as
// level 1, the number the player sees.
constexpr const char* kStart1 = R"({"event":"level_start","level":1})";
constexpr const char* kWon = R"({"event":"level_end","levelComplete":true,"score":0})";
constexpr const char* kLost = R"({"event":"level_end","levelComplete":false,"score":0})";

// The game's first scene (kit, preloader) and two level scenes with the analytics sender; the
// data folder is a fresh folder of the test's own.
class Analytics : public testing_support::TestWorld {
protected:
    void SetUp() override {
        // The test's name in the path keeps tests from sharing a journal, and emptying the folder
        // first drops what an interrupted run may have left.
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("gg_analytics_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The folder and the consent are set before Boot loads, since the kit starts in that
        // scene.
        world.Extension<engine::DataFolder>().path = folder;
        world.Extension<Quilvex::GameUtils::KitEnvironment>().defaultConsent = true;
        queue->levels = {{"Level_0"}, {"Level_1"}};
        world.AddScene("Boot", [this](engine::Scene&) {
            BuildHubAndManager();
            auto& kit = world.CreateObject("QX");
            kit.AddComponent<QXManager>();
            kit.AddComponent<SDKInit>();
            world.CreateObject("Preloader").AddComponent<Templates::Preloader>().levelManager =
                world.FindObjectOfType<LevelManager>();
        });
        for (const char* name : {"Level_0", "Level_1"}) {
            world.AddScene(name, [this](engine::Scene&) {
                BuildHubAndManager();
                world.CreateObject("Analytics").AddComponent<AnalyticsEventSender>();
            });
        }
        // Runs a waiting action at the start of a frame. The exchange empties the slot before the
        // call, so an action runs once and may itself set the next one.
        world.AddFrameHook(engine::FramePhase::BeforeUpdate, [this] {
            if (action) {
                std::exchange(action, nullptr)();
            }
        });
        world.LoadScene("Boot");
        // Gives the preloader in Boot time to bring up Level_0.
        Frames(2);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Used by the boot scene and both levels, so each has its own hub and manager, while the level
    // queue is one shared object.
    void BuildHubAndManager() {
        world.CreateObject("Hub").AddComponent<Observer>();
        world.CreateObject("Levels").AddComponent<LevelManager>().levelsQueue = queue;
    }

    // Runs one frame with the hub call at its start, as the game's controls make them.
    void InFrame(std::function<void()> call) {
        action = std::move(call);
        Frames(1);
    }
    void Start() {
        InFrame([] { Observer::Instance().OnStartGame.Raise(); });
    }

    // The journal's events, each without the install's record.
    Lines JournalLines() const {
        // Reads the file afresh at each call. A journal that does not exist fails to open and
        // gives an empty list, so "nothing written" needs no special case.
        Lines lines;
        std::ifstream in(folder / QXManager::kJournalFileName);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(testing_support::WithoutInstallRecord(line));
        }
        return lines;
    }

    std::filesystem::path folder;
    std::shared_ptr<Templates::LevelManagement::LevelsQueue> queue =
        std::make_shared<Templates::LevelManagement::LevelsQueue>();
    std::function<void()> action;
};

TEST_F(Analytics, WonLevelReportsTheStartWithTheDisplayedNumberThenACompletedEnd) {
    ASSERT_EQ(world.activeScene().name(), "Level_0");
    Start();
    EXPECT_TRUE(QXManager::instance().HasGameStarted());
    InFrame([] { Observer::Instance().CallOnWinLevel(); });
    EXPECT_FALSE(QXManager::instance().HasGameStarted());
    EXPECT_EQ(JournalLines(), (Lines{kStart1, kWon}));
}

// A loss closes the pair, so the start after the restart is accepted and reported as level 1
// again.
TEST_F(Analytics, LostLevelThenRestartReportsANewStartButNothingForTheRestart) {
    Start();
    InFrame([] { Observer::Instance().CallOnLoseLevel(); });
    InFrame([] { Observer::Instance().OnRestartScene.Raise(); });
    EXPECT_EQ(JournalLines(), (Lines{kStart1, kLost})) << "the restart itself sends nothing";
    // One more frame for the restarted level to come up with its own sender before the next start
    // is raised.
    Frames(1);
    Start();
    EXPECT_EQ(JournalLines(), (Lines{kStart1, kLost, kStart1}));
}

// The kit still counts level 1 as running when level 2 starts, so that start is dropped too. The
// win on level 2 then ends the pair opened on level 1, and no line for level 2 appears.
TEST_F(Analytics, StartWithoutAnEndKeepsTheKitStartedAcrossTheNextLevel) {
    Start();
    Start();
    EXPECT_EQ(JournalLines(), (Lines{kStart1})) << "a second start is ignored";
    InFrame([] { Observer::Instance().OnLoadNextScene.Raise(); });
    Frames(1);
    Start();
    EXPECT_EQ(LevelManager::Instance().CurrentDisplayLevelNumber(), 2);
    InFrame([] { Observer::Instance().CallOnWinLevel(); });
    EXPECT_EQ(JournalLines(), (Lines{kStart1, kWon})) << "the end closes the earlier start";
}

// The sender's handlers stay on the hub, but a destroyed sender is never called through them.
TEST_F(Analytics, ADestroyedSenderReportsNothingMore) {
    Start();
    world.Destroy(world.FindObjectOfType<AnalyticsEventSender>()->gameObject());
    Frames(1);
    InFrame([] { Observer::Instance().CallOnWinLevel(); });
    EXPECT_EQ(JournalLines(), (Lines{kStart1}));
    EXPECT_EQ(Observer::Instance().OnWinLevel.Count(), 1u) << "only the default handler is left";
}

// A run killed while it wrote an event left half a line; the next run starts on a line of its own.
TEST_F(Analytics, ATornLastLineOfAnEarlierRunIsCutBeforeTheNextEvent) {
    // One whole line and one broken off without a line end; binary mode writes the bytes
    // unchanged. The kit is already running by now, so the cut has to happen when the next event
    // is written, not when the kit starts.
    std::ofstream(folder / QXManager::kJournalFileName, std::ios::binary)
        << kWon << "\n"
        << R"({"event":"level_st)";
    Start();
    EXPECT_EQ(JournalLines(), (Lines{kWon, kStart1}));
}

// Calls the kit directly, without the sender. The first end has no start and is dropped with its
// score of 3.5; the second follows a start and is written with 2.5.
TEST_F(Analytics, EndWithoutAStartReportsNothing) {
    QXManager::instance().OnGameFinished(false, 3.5f);
    EXPECT_TRUE(JournalLines().empty());
    QXManager::instance().OnGameStarted(4);
    QXManager::instance().OnGameFinished(false, 2.5f);
    EXPECT_EQ(JournalLines(),
              (Lines{R"({"event":"level_start","level":4})",
                     R"({"event":"level_end","levelComplete":false,"score":2.5})"}));
}

TEST_F(Analytics, EmptyDataFolderWritesNoJournal) {
    // Cleared after the boot, so the kit has to look at the path when it writes.
    world.Extension<engine::DataFolder>().path.clear();
    Start();
    EXPECT_TRUE(QXManager::instance().HasGameStarted());
    EXPECT_FALSE(std::filesystem::exists(folder / QXManager::kJournalFileName));
    // An empty folder joined with the file name gives the bare name, which would land in the
    // working directory; this checks that it did not.
    EXPECT_FALSE(std::filesystem::exists(QXManager::kJournalFileName));
}

TEST_F(Analytics, UnwritableJournalWarnsOncePerEventAndTheGameGoesOn) {
    // A folder under the journal's name makes opening the file for writing fail. The start and the
    // win each try once, hence two warnings.
    std::filesystem::create_directories(folder / QXManager::kJournalFileName);
    Start();
    InFrame([] { Observer::Instance().CallOnWinLevel(); });
    EXPECT_EQ(log->Texts(engine::LogLevel::Warning).size(), 2u);
    EXPECT_TRUE(Errors().empty());
    EXPECT_FALSE(QXManager::instance().HasGameStarted()) << "the pairing went on regardless";
}

// Loading Boot again builds a second kit object, yet a single kit is left and it is the first one.
// Its started flag is still set, so a level begun before the load can still be ended after it.
TEST_F(Analytics, KitIsKeptAcrossLoadsAndTheFirstSceneLoadedAgainBringsNoSecondKit) {
    QXManager& kit = QXManager::instance();
    EXPECT_EQ(&kit.gameObject().scene(), &world.persistentScene());
    kit.OnGameStarted(1);
    world.LoadScene("Boot");
    Frames(2);
    EXPECT_EQ(world.activeScene().name(), "Level_0") << "the preloader ran again";
    EXPECT_EQ(world.FindObjectsOfType<QXManager>(), (std::vector<QXManager*>{&kit}));
    EXPECT_EQ(&QXManager::instance(), &kit);
    EXPECT_TRUE(kit.HasGameStarted());
}

TEST_F(Analytics, NoKitLoadedIsANullReference) {
    // The fixture's world still holds its kit, but the lookups go to this newer world, which has
    // none. TryInstance reports that with null, while instance throws.
    engine::World other;
    EXPECT_EQ(QXManager::TryInstance(), nullptr);
    EXPECT_THROW(QXManager::instance(), engine::NullReferenceError);
}

// The names are checked as exact text: the kit's type carries its namespace and the other two have
// none. The assertion comes before the pointer is used, so a missing type ends the test without a
// crash.
TEST(AnalyticsTypes, RegisterUnderTheirContentNames) {
    engine::TypeRegistry registry;
    RegisterAnalyticsTypes(registry);
    Quilvex::GameUtils::RegisterPublisherKitTypes(registry);
    for (const char* name : {"AnalyticsEventSender", "SDKInit", "Quilvex.GameUtils.QXManager"}) {
        ASSERT_NE(registry.Find(name), nullptr) << name;
        EXPECT_EQ(registry.Find(name)->kind(), engine::TypeKind::Component) << name;
    }
}

}  // namespace
