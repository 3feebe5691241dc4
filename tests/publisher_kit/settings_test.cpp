/*
 * Checks the settings panel and the consent question against the preferences store, the log, the
 * pointer capture and the analytics journal. The tests call the panels' methods directly instead
 * of clicking, then read the result from the store and the shown texts. Where a restart matters,
 * the first game is destroyed in an inner scope and its stored entries are handed to a second one,
 * so the store is all that passes between the two runs.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/observer.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/ui/text.hpp"
#include "engine/world/game_object.hpp"
#include "kit_game.hpp"
#include "publisher_kit/consent.hpp"
#include "publisher_kit/localisation/localisation_manager.hpp"
#include "publisher_kit/settings/settings_panel.hpp"

namespace {

using kit_test::KitGame;
using Quilvex::GameUtils::AnalyticsConsent;
using Quilvex::GameUtils::LocalisationManager;
using Quilvex::GameUtils::SettingsPanel;

SettingsPanel& Panel(KitGame& game) {
    SettingsPanel* panel = game.world.FindObjectOfType<SettingsPanel>();
    EXPECT_NE(panel, nullptr);
    return *panel;
}

// Gives the stored integer as text, or "absent" when the key is missing, so a failed comparison
// tells a missing key from a stored 0.
std::string Int(KitGame& game, std::string_view key) {
    return game.world.prefs().HasKey(key) ? std::to_string(game.world.prefs().GetInt(key, -1))
                                          : "absent";
}

// Each toggle writes its own key; a new run on the same store shows what was chosen and turns
// it back. The headless default of consent gives way to the stored answer.
TEST(SettingsPanel, EveryToggleRoundTripsThroughTheStoreAndARestart) {
    // Pairs a store key with the method that flips it and the text that shows it. Member pointers
    // let one loop drive all the toggles on the panel of either run.
    struct Toggle {
        const char* key;
        void (SettingsPanel::*press)();
        engine::Ref<engine::Text> SettingsPanel::*state;
    };
    const std::vector<Toggle> toggles = {
        {"MusicEnabled", &SettingsPanel::ToggleMusic, &SettingsPanel::musicState},
        {"SoundEnabled", &SettingsPanel::ToggleSound, &SettingsPanel::soundState},
        {"VibrationEnabled", &SettingsPanel::ToggleVibration, &SettingsPanel::vibrationState},
        {"AnalyticsConsent", &SettingsPanel::ToggleAnalytics, &SettingsPanel::analyticsState},
    };
    std::vector<engine::PrefsEntry> stored;
    {
        KitGame game;
        game.Start("Level_2");
        SettingsPanel& panel = Panel(game);
        panel.Open();
        // A new store starts with each setting on, so one press must store 0 and show "Off". No
        // step runs between the press and the checks, so the press itself has to update both.
        for (const Toggle& toggle : toggles) {
            EXPECT_EQ((panel.*toggle.state)->text, "On") << toggle.key;
            (panel.*toggle.press)();
            EXPECT_EQ(Int(game, toggle.key), "0") << toggle.key;
            EXPECT_EQ((panel.*toggle.state)->text, "Off") << toggle.key;
        }
        // Leaves German in the store, which is why the second run expects "Aus" and "An" in place
        // of "Off" and "On".
        panel.NextLanguage();
        EXPECT_EQ(game.world.prefs().GetString("Language", ""), "de");
        EXPECT_EQ(panel.languageState->text, "Deutsch");
        // Copied out before the scope ends, because the in-memory store goes away with its game.
        stored = game.Stored();
    }
    // The default consent is still true here, so an "Aus" on the analytics toggle can only come
    // from the stored 0.
    KitGame again(stored);
    again.Start("Level_2");
    SettingsPanel& panel = Panel(again);
    panel.Open();
    EXPECT_EQ(LocalisationManager::TryInstance(again.world)->Language(), "de");
    for (const Toggle& toggle : toggles) {
        EXPECT_EQ((panel.*toggle.state)->text, "Aus") << toggle.key;
        (panel.*toggle.press)();
        EXPECT_EQ(Int(again, toggle.key), "1") << toggle.key;
        EXPECT_EQ((panel.*toggle.state)->text, "An") << toggle.key;
    }
    // Stepping on from German wraps round to English.
    panel.NextLanguage();
    EXPECT_EQ(again.world.prefs().GetString("Language", ""), "en");
}

// While the panel is open the board sees no pointer; closing it gives the pointer back.
TEST(SettingsPanel, HoldsThePointerCaptureWhileOpen) {
    KitGame game;
    game.Start("Level_2");
    SettingsPanel& panel = Panel(game);
    EXPECT_FALSE(game.world.input().captured());
    panel.Open();
    // The capture is checked only after a step, both on opening and on closing.
    game.Steps(1);
    EXPECT_TRUE(game.world.input().captured());
    panel.Close();
    game.Steps(1);
    EXPECT_FALSE(game.world.input().captured());
}

// A reset takes the levels, coins and items back to a new player's, keeps every setting and the
// consent, says so once and loads the first level.
TEST(SettingsPanel, ResetProgressClearsProgressAndKeepsSettingsAndConsent) {
    // A player well into the game whose settings are all off. Off is the opposite of a new
    // player's state, so a reset that wrongly restored the defaults would show up as a 1 or a
    // missing key.
    std::vector<engine::PrefsEntry> stored = {
        {"CurrentLevelIndex", 4},
        {"CurrentDisplayLevelNumber", 5},
        {"CoinAmount", 900},
        {"CapIsUnlockedToUse", 1},
        {"CapIsEquipped", 1},
        {"MusicEnabled", 0},
        {"SoundEnabled", 0},
        {"VibrationEnabled", 0},
        {"Language", "de"},
        {"AnalyticsConsent", 0},
        {"PassedLevelsCount", 5},
        {"InstallId", "0123456789abcdef"},
        {"InstallTime", "1700000000"},
        {"Experiment.LevelReward", "150"},
    };
    KitGame game(stored);
    game.Start("Level_5");
    SettingsPanel& panel = Panel(game);
    panel.Open();
    panel.AskReset();
    // Asking only opens the confirmation; the reset itself waits for ConfirmReset.
    ASSERT_TRUE(panel.confirmation->activeSelf());
    panel.ConfirmReset();
    // Gives the scene load time to finish before the active scene is checked below.
    game.Steps(3);
    for (const char* gone : {"CurrentLevelIndex", "CoinAmount", "CapIsUnlockedToUse",
                             "CapIsEquipped", "PassedLevelsCount"}) {
        EXPECT_NE(Int(game, gone), "900") << gone;
    }
    EXPECT_EQ(game.world.prefs().GetInt("CurrentLevelIndex", 0), 0);
    // The fallback equals the expected value, so a removed key and a stored 100 both pass, while
    // the old 900 would fail.
    EXPECT_EQ(game.world.prefs().GetInt("CoinAmount", 100), 100);
    EXPECT_EQ(game.world.prefs().GetInt("CapIsUnlockedToUse", 0), 0);
    for (const char* kept :
         {"MusicEnabled", "SoundEnabled", "VibrationEnabled", "AnalyticsConsent"}) {
        EXPECT_EQ(Int(game, kept), "0") << kept;
    }
    EXPECT_EQ(game.world.prefs().GetString("Language", ""), "de");
    // The install stays the same install, with the same draws.
    EXPECT_EQ(game.world.prefs().GetString("InstallId", ""), "0123456789abcdef");
    EXPECT_EQ(game.world.prefs().GetString("InstallTime", ""), "1700000000");
    EXPECT_EQ(game.world.prefs().GetString("Experiment.LevelReward", ""), "150");
    // Counts the message over the whole run, so a second reset would fail here as well as a silent
    // one.
    EXPECT_EQ(game.log->Count("Progress reset: settings and consent kept, loading the first level"),
              1u);
    EXPECT_EQ(game.world.activeScene().name(), "Level_Tutorial");
}

// Without consent the sender still reports, and the kit writes nothing and says so once.
TEST(Consent, NoConsentLeavesTheAnalyticsJournalEmpty) {
    // The stored 0 overrides the default consent of true that the constructor would otherwise
    // give.
    KitGame game({{"AnalyticsConsent", 0}});
    game.Start("Level_2");
    auto& hub = *game.world.FindObjectOfType<Templates::Observer>();
    hub.OnStartGame();
    hub.CallOnLoseLevel();
    game.Steps(3);
    // The journal file must not exist at all; even an empty one would fail.
    EXPECT_FALSE(std::filesystem::exists(game.dataDir() / "analytics.jsonl"));
    // Both the start and the loss are reported, yet the notice about dropped events appears once,
    // not per event.
    EXPECT_EQ(game.log->Count("Analytics events are dropped: the player has not allowed analytics"),
              1u);
}

// The first run of a person asks; the answer is stored and the panel does not come back.
TEST(Consent, TheFirstRunAsksAndTheAnswerIsKept) {
    std::vector<engine::PrefsEntry> stored;
    {
        KitGame game({}, std::nullopt);
        game.Start("Level_2");
        auto* consent = game.world.FindObjectOfType<Quilvex::GameUtils::ConsentPanel>();
        ASSERT_NE(consent, nullptr);
        EXPECT_TRUE(consent->window->activeSelf());
        EXPECT_TRUE(game.world.input().captured());
        // An empty optional means not asked yet, which differs from a stored refusal. The
        // comparison with false further down therefore passes only once an answer exists.
        EXPECT_FALSE(AnalyticsConsent(game.world).has_value());
        consent->Decline();
        game.Steps(1);
        EXPECT_FALSE(game.world.input().captured());
        EXPECT_EQ(AnalyticsConsent(game.world), false);
        stored = game.Stored();
    }
    // Passing nullopt again leaves the stored refusal as the only thing that can keep the question
    // closed.
    KitGame again(stored, std::nullopt);
    again.Start("Level_2");
    auto* consent = again.world.FindObjectOfType<Quilvex::GameUtils::ConsentPanel>();
    EXPECT_FALSE(consent->window->activeSelf());
    EXPECT_EQ(AnalyticsConsent(again.world), false);
}

}  // namespace
