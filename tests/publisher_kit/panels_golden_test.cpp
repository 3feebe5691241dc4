/*
 * Compares the settings and consent panels with stored golden images at 360 by 640, once per
 * language. Each pass builds a fresh game, brings the panel up, steps the world and compares under
 * a name that ends in the language code, such as settings_panel_de.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas.hpp"
#include "engine/world/game_object.hpp"
#include "kit_game.hpp"
#include "publisher_kit/settings/settings_panel.hpp"
#include "support/golden.hpp"

namespace {

using kit_test::KitGame;

// The settings panel open over a level, in each shipped language, on a phone's screen.
TEST(KitPanelsGolden, SettingsPanelInEnglishAndGerman) {
    // Without a usable golden context the test is skipped with the reason, not failed.
    if (std::string problem = testing_support::GoldenContextProblem(); !problem.empty()) {
        GTEST_SKIP() << problem;
    }
    for (const char* language : {"en", "de"}) {
        KitGame game({}, true, language);
        game.Start("Level_2");
        auto* panel = game.world.FindObjectOfType<Quilvex::GameUtils::SettingsPanel>();
        ASSERT_NE(panel, nullptr);
        panel->Open();
        game.Steps(2);
        EXPECT_MATCHES_GOLDEN(game.world, std::string("settings_panel_") + language, 360, 640);
    }
}

// The first run's question, in each shipped language.
TEST(KitPanelsGolden, ConsentPanelInEnglishAndGerman) {
    if (std::string problem = testing_support::GoldenContextProblem(); !problem.empty()) {
        GTEST_SKIP() << problem;
    }
    for (const char* language : {"en", "de"}) {
        // No default consent and an empty store make this a first run, so the question opens by
        // itself without a call to Open.
        KitGame game({}, std::nullopt, language);
        game.Start("Level_2");
        game.Steps(2);
        EXPECT_MATCHES_GOLDEN(game.world, std::string("consent_panel_") + language, 360, 640);
    }
}

}  // namespace
