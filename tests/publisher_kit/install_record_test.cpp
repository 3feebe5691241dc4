#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/observer.hpp"
#include "engine/prefs/prefs.hpp"
#include "finish/finish_panels_queue.hpp"
#include "kit_game.hpp"
#include "publisher_kit/qx_manager.hpp"
#include "publisher_kit/settings/settings_panel.hpp"

namespace {

using kit_test::KitGame;
using Quilvex::GameUtils::KitEnvironment;
using Quilvex::GameUtils::QXManager;

// A new game on the store given, whose install draws from the seed (none: the system's entropy).
void StartWithSeed(KitGame& game, std::optional<std::uint64_t> seed) {
    game.world.Extension<KitEnvironment>().drawSeed = seed;
    game.Start("Level_2");
}

QXManager& Kit(KitGame& game) {
    QXManager* kit = QXManager::TryInstance(game.world);
    EXPECT_NE(kit, nullptr);
    return *kit;
}

void PlayAndLose(KitGame& game) {
    auto& hub = *game.world.FindObjectOfType<Templates::Observer>();
    hub.OnStartGame();
    hub.CallOnLoseLevel();
    game.Steps(3);
}

std::vector<std::string> Journal(KitGame& game) {
    std::ifstream in(game.dataDir() / QXManager::kJournalFileName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string Record(const QXManager& kit) {
    return ",\"install\":{\"id\":\"" + kit.Install().id() +
           "\",\"firstRun\":" + std::to_string(kit.Install().firstRun()) +
           ",\"variants\":{\"LevelReward\":\"" + std::string(kit.Variant("LevelReward", "")) +
           "\"}}}";
}

// The first run draws the variant, the id and the time once; a later run keeps all three, even
// with a seed that would draw otherwise, and the level pays the variant's reward. Every event
// carries the record.
TEST(InstallRecord, AVariantAndTheInstallAreStableAcrossRuns) {
    std::vector<engine::PrefsEntry> stored;
    std::string id;
    std::int64_t firstRun = 0;
    {
        KitGame game;
        StartWithSeed(game, 1);
        QXManager& kit = Kit(game);
        EXPECT_EQ(kit.Variant("LevelReward", ""), "150");
        id = kit.Install().id();
        firstRun = kit.Install().firstRun();
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
        EXPECT_EQ(id.size(), 16u);
        EXPECT_GT(firstRun, 1'600'000'000);
        EXPECT_EQ(game.world.prefs().GetString("Experiment.LevelReward", ""), "150");
        EXPECT_EQ(game.world.prefs().GetString("InstallId", ""), id);
        EXPECT_EQ(game.world.FindObjectOfType<Templates::UI::FinishPanelsQueue>()->rewardForLevel,
                  150);
        PlayAndLose(game);
        const std::vector<std::string> lines = Journal(game);
        ASSERT_EQ(lines.size(), 2u);
        for (const std::string& line : lines) {
            EXPECT_TRUE(line.ends_with(Record(kit))) << line;
        }
        stored = game.Stored();
    }
    KitGame again(stored);
    StartWithSeed(again, 0);
    QXManager& kit = Kit(again);
    EXPECT_EQ(kit.Variant("LevelReward", ""), "150");
    EXPECT_EQ(kit.Install().id(), id);
    EXPECT_EQ(kit.Install().firstRun(), firstRun);
    EXPECT_EQ(kit.Variant("NotDeclared", "fallback"), "fallback");
}

// Over many new installs both variants are drawn and no two ids are the same; a stored variant
// that content no longer declares is drawn again.
TEST(InstallRecord, NewInstallsDrawEveryVariant) {
    std::map<std::string, int> variants;
    std::set<std::string> ids;
    constexpr int kInstalls = 12;
    for (int seed = 0; seed < kInstalls; ++seed) {
        KitGame game;
        StartWithSeed(game, seed);
        ++variants[std::string(Kit(game).Variant("LevelReward", ""))];
        ids.insert(Kit(game).Install().id());
    }
    EXPECT_EQ(variants.size(), 2u);
    EXPECT_GE(variants["125"], kInstalls / 4);
    EXPECT_GE(variants["150"], kInstalls / 4);
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(kInstalls));

    // A player's own installs draw from the system's entropy.
    KitGame first(std::vector<engine::PrefsEntry>{{"Experiment.LevelReward", std::string("999")}});
    StartWithSeed(first, std::nullopt);
    KitGame second;
    StartWithSeed(second, std::nullopt);
    EXPECT_NE(Kit(first).Install().id(), Kit(second).Install().id());
    const std::string redrawn = first.world.prefs().GetString("Experiment.LevelReward", "");
    EXPECT_TRUE(redrawn == "125" || redrawn == "150") << redrawn;
}

// The id identifies the player, so it exists only while they allow analytics: none before the
// answer, one made on "allow", forgotten on a later "no", and a new one on allowing again. The
// first run's time and the draws stay.
TEST(InstallRecord, TheIdExistsOnlyWhileThePlayerAllowsAnalytics) {
    KitGame game({}, std::nullopt);
    StartWithSeed(game, 3);
    engine::PrefsStore& prefs = game.world.prefs();
    EXPECT_FALSE(prefs.HasKey("InstallId"));
    EXPECT_TRUE(prefs.HasKey("InstallTime"));
    EXPECT_TRUE(prefs.HasKey("Experiment.LevelReward"));
    game.world.FindObjectOfType<Quilvex::GameUtils::ConsentPanel>()->Allow();
    const std::string first = prefs.GetString("InstallId", "");
    EXPECT_EQ(first.size(), 16u);
    PlayAndLose(game);

    auto& panel = *game.world.FindObjectOfType<Quilvex::GameUtils::SettingsPanel>();
    panel.ToggleAnalytics();
    EXPECT_FALSE(prefs.HasKey("InstallId"));
    EXPECT_TRUE(Kit(game).Install().id().empty());
    panel.ToggleAnalytics();
    const std::string second = prefs.GetString("InstallId", "");
    EXPECT_EQ(second.size(), 16u);
    EXPECT_NE(second, first);
    PlayAndLose(game);
    const std::vector<std::string> lines = Journal(game);
    ASSERT_EQ(lines.size(), 4u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& id = i < 2 ? first : second;
        EXPECT_NE(lines[i].find("\"id\":\"" + id + "\""), std::string::npos) << lines[i];
    }
    EXPECT_TRUE(prefs.HasKey("InstallTime"));
    EXPECT_TRUE(prefs.HasKey("Experiment.LevelReward"));
}

}  // namespace
