/*
 * Starts each demonstration scene under a German locale, compares its labels with the expected
 * texts, then switches the running game to English and reads them again. Each scene gets a game of
 * its own, so the language set for one does not carry over to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.hpp"
#include "engine/world/game_object.hpp"
#include "kit_game.hpp"
#include "publisher_kit/localisation/localisation_manager.hpp"

namespace {

using kit_test::KitGame;
using Quilvex::GameUtils::LocalisationManager;

// The texts of the labels named `name` in the loaded scenes.
std::vector<std::string> Labels(KitGame& game, std::string_view name) {
    // Collects every match, so comparing with a list of one also proves that the name occurs once.
    std::vector<std::string> texts;
    for (engine::Text* label : game.world.FindObjectsOfType<engine::Text>()) {
        if (label->gameObject().name() == name) {
            texts.push_back(label->text);
        }
    }
    return texts;
}

// A German system shows every demonstration's title, help and switch button in German, and a
// change of language turns them to English.
TEST(DemoTexts, TheDemonstrationsSpeakThePlayersLanguage) {
    struct Case {
        const char* scene;
        const char* title;
        // Only the opening of the help text; the rest is not compared.
        const char* help;
        bool hasNext;
    };
    const Case cases[] = {
        {"Pooler_Demo", "Formen aus Pools", "Formen kommen aus ihren Pools\n", false},
        {"Example_LineBars", "Zwei Balken auf Kanälen", "Halte D zum Füllen", true},
        {"Example_GOBar", "Ein Balken per Verweis", "Halte Z, um Leben abzuziehen", true},
        {"Example_StageBar", "Stufen", "Drücke D für die nächste Stufe\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        KitGame game({}, true, "de_DE.UTF-8");
        game.Start(c.scene);
        EXPECT_EQ(Labels(game, "Title"), std::vector<std::string>{c.title});
        const std::vector<std::string> help = Labels(game, "Help");
        // Ends the test if there is no help label, since help[0] is read next.
        ASSERT_EQ(help.size(), 1u);
        // Searching backwards from position 0 can match only there, which makes this a prefix
        // test.
        EXPECT_EQ(help[0].rfind(c.help, 0), 0u) << help[0];
        if (c.hasNext) {
            EXPECT_EQ(Labels(game, "Label"), std::vector<std::string>{"Nächstes Beispiel"});
        }
        LocalisationManager::TryInstance(game.world)->SetLanguage("en");
        game.Steps(1);
        EXPECT_NE(Labels(game, "Title"), std::vector<std::string>{c.title});
        EXPECT_EQ(Labels(game, "Help")[0].find("Halte"), std::string::npos);
    }
}

}  // namespace
