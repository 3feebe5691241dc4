/*
 * Runs the program's validate command on the shipped content and on copies of it with chosen
 * faults, and checks the exit status and the printed lines. Apart from the first test, each copies
 * the content into its own data folder, edits JSON there as plain text, and starts the program on
 * the copy, so the shipped files stay untouched. Status 0 means the content passed, warnings
 * included, and 2 that it was refused. Some tests also start the game itself on a broken copy, to
 * see what a fault stops outside validate.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "scenario.hpp"

#ifndef GG_CONTENT_DIR
#error "the scenario tests read the shipped content"
#endif

namespace scenario {
namespace {

// A file that cannot be opened gives an empty string rather than an error, so a wrong path in a
// test shows up as a failed search in Replace.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Swaps only the first occurrence of the text and writes the whole file back. The match is exact,
// spaces included, so reformatting a shipped JSON file can break a test that edits it. When the
// text is not found the assertion leaves this helper alone: the test is marked failed but runs on
// with the file unchanged, and later expectations may fail as a result.
void Replace(const std::filesystem::path& path, std::string_view from, std::string_view to) {
    std::string text = ReadText(path);
    std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << path << ": " << from;
    text.replace(at, from.size(), to);
    std::ofstream(path) << text;
}

// The verdict has to be the last line, and whatever stands before it has to start with "warning:
// ". So shipped content may carry warnings, but no other kind of line. Calling rfind with position
// 0 tests for a prefix, not for a match further along the line.
TEST_F(Scenario, ShippedContentKeepsTheGamesRules) {
    ProgramRun run = Program({"validate", GG_CONTENT_DIR});
    EXPECT_EQ(run.status, 0) << run.out;
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back().rfind("content OK: ", 0), 0u) << run.out;
    for (std::size_t i = 0; i + 1 < run.lines.size(); ++i) {
        EXPECT_EQ(run.lines[i].rfind("warning: ", 0), 0u) << run.lines[i];
    }
}

// Two faults go into one copy, a list of one level and a list that names the first scene of the
// build, and a single run must report both. The level list is overwritten whole because its
// shipped entries do not matter here.
TEST_F(Scenario, ValidateRefusesLevelListsTheSequenceCannotPlay) {
    auto content = dataDir / "content";
    std::filesystem::copy(GG_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    const auto queue = content / "assets/levels/levels_queue.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // program starts.
    std::ofstream(queue, std::ios::trunc)
        << R"({"type": "Templates.LevelManagement.LevelsQueue", "fields": {"levels": [
              {"sceneName": "Preloader"}]}})";
    Replace(content / "templates/level_manager.json", R"("RandomAfterLinear")", R"("Random")");
    ProgramRun run = Program({"validate", content.string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.Matching("needs at least two levels; the list has 1").size(), 1u) << run.out;
    EXPECT_EQ(run.Matching("level 0: scene \"Preloader\" is the first scene of build.json").size(),
              1u)
        << run.out;

    // Under RandomAfterLinear a level that is not repeatable is only a warning.
    std::ofstream(queue, std::ios::trunc)
        << R"({"type": "Templates.LevelManagement.LevelsQueue", "fields": {"levels": [
              {"sceneName": "Level_Tutorial", "isRepeatable": false}, {"sceneName": "Level_2"},
              {"sceneName": "Level_3"}]}})";
    // Puts back the mode changed above, since the expected warning is about RandomAfterLinear. The
    // quotes are part of the searched text, so it matches the value "Random" alone and not a
    // longer name that begins with it.
    Replace(content / "templates/level_manager.json", R"("Random")", R"("RandomAfterLinear")");
    ProgramRun warned = Program({"validate", content.string()});
    EXPECT_EQ(warned.status, 0) << warned.out;
    // Counts the warnings of the whole run, so the copy must raise no other. A new warning in the
    // shipped content would fail here even though the first test would let it through.
    EXPECT_EQ(warned.Matching("warning: ").size(), 1u) << warned.out;
    EXPECT_EQ(warned
                  .Matching("level 0 (\"Level_Tutorial\") is not repeatable, but the random "
                            "choices of RandomAfterLinear play it again")
                  .size(),
              1u)
        << warned.out;
}

// The scene is cut off inside its array, so it cannot be parsed. The error must be one line, and
// the path must not be repeated in front of itself, as happens when two layers each add the file
// name to the same message.
TEST_F(Scenario, OneMalformedFileIsOneLineNamingItOnce) {
    auto content = dataDir / "content";
    std::filesystem::copy(GG_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    std::ofstream(content / "scenes/Level_2.json", std::ios::trunc) << "{\"objects\": [";
    ProgramRun run = Program({"validate", content.string()});
    EXPECT_EQ(run.status, 2);
    const std::string file = (content / "scenes/Level_2.json").generic_string();
    const auto lines = run.Matching("Level_2.json");
    ASSERT_EQ(lines.size(), 1u) << run.out;
    EXPECT_EQ(lines[0].find(file + ": " + file), std::string::npos) << lines[0];
}

// A copy of the shipped content, broken in the ways a level designer might break it.
TEST_F(Scenario, ValidateNamesEveryBrokenGameRule) {
    auto content = dataDir / "content";
    std::filesystem::copy(GG_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    Replace(
        content / "assets/levels/levels_queue.json", R"({"sceneName": "Level_Boss_4"})",
        R"({"sceneName": "Level_Boss_4"}, {"sceneName": "Level_Extra", "isRepeatable": false})");
    // Cells 1.2 apart put each dancer within reach of the neighbouring platforms.
    Replace(content / "assets/grids/grid_2x3.json", R"("XDistanceBtwnCells": 2.2)",
            R"("XDistanceBtwnCells": 1.2)");
    // Cell 2 becomes a bare platform, which leaves it without a dancer of its own.
    Replace(content / "scenes/Level_3.json",
            R"("template": "templates/cell_ymca.json", "name": "Cell 2")",
            R"("template": "templates/platform.json", "name": "Cell 2")");

    // Five wave dancers and three step dancers: one of each has no twin, so pairs mark 5 of 6.
    Replace(content / "scenes/Level_7.json",
            R"("template": "templates/cell_step.json", "name": "Cell)",
            R"("template": "templates/cell_wave.json", "name": "Cell)");

    // A hat left out of the renderers that fade with its dancer.
    Replace(content / "templates/dancer_step.json", R"({"ref": "crown"}, )", "");

    // One run has to report all the faults made above; validate may not stop at the first.
    ProgramRun run = Program({"validate", content.string()});
    EXPECT_EQ(run.status, 2);
    auto has = [&run](std::string_view text) { return !run.Matching(text).empty(); };
    // Levels count from 0, and the added entry stands right after Level_Boss_4, so index 15 is the
    // sixteenth level. It breaks two rules at once: its scene is not in the build, and it cannot
    // repeat although it follows a level that can.
    EXPECT_TRUE(has("level 15: scene \"Level_Extra\" is not in build.json")) << run.out;
    EXPECT_TRUE(has("level 15 (\"Level_Extra\") is not repeatable but follows a repeatable level"))
        << run.out;
    EXPECT_TRUE(has("Level_2.json: platform \"Cell 0\" has another platform's dancer")) << run.out;
    EXPECT_TRUE(
        has("Level_Tutorial.json: dancer \"StepDance Dancer\": the renderer of \"Hat Crown\" "
            "is not in _renderers"))
        << run.out;
    EXPECT_TRUE(has("Level_3.json: platform \"Cell 2\" has no dancer within 1 unit of its centre"))
        << run.out;
    // The edit turned one step cell into a wave cell, so counts of 4 and 4 became 3 and 5, both
    // odd. Its search text stops after "Cell", without a number or closing quote, so it takes the
    // first step cell in the file whatever its number.
    EXPECT_TRUE(
        has("Level_7.json: the board cannot be won by merging pairs: 5 pairs for the 6 "
            "merged platforms the win needs (StepDance has 3, WaveDance has 5)"))
        << run.out;
}

// A broken level stops only what reads it: validate checks every scene, a start checks the scenes
// it loads, and a start elsewhere plays on.
TEST_F(Scenario, ABrokenLaterSceneStopsOnlyWhatReadsIt) {
    auto content = dataDir / "content";
    std::filesystem::copy(GG_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    Replace(content / "scenes/Level_2.json", R"("castShadows": false)", R"("castShadows": 7)");
    // The same text is looked for in the output of validate and of the start on Level_2, so both
    // must name the file, object, component and field alike.
    const std::string where =
        "Level_2.json: object \"stage\" (Stage): component MeshRenderer: "
        "field \"castShadows\"";
    ProgramRun validate = Program({"validate", content.string()});
    EXPECT_EQ(validate.status, 2);
    EXPECT_EQ(validate.Matching(where).size(), 1u) << validate.out << validate.err;
    // Without a scene option the run does not reach Level_2 in its two frames, so the fault there
    // must not stop it.
    ProgramRun elsewhere = Headless({"--content", content.string(), "--frames", "2"});
    EXPECT_EQ(elsewhere.status, 0) << elsewhere.err;
    ProgramRun there =
        Headless({"--content", content.string(), "--scene", "Level_2", "--frames", "2"});
    EXPECT_EQ(there.status, 2);
    // Searches both streams together, so the test does not fix which of them carries the message.
    EXPECT_NE((there.out + there.err).find(where), std::string::npos) << there.out << there.err;
}

// Faults of the money, the gifts, the bars, the pools and the looks, each made once in a copy of
// the shipped content; each is one line, though most reach every level scene.
TEST_F(Scenario, ValidateNamesEachBrokenValueOnce) {
    auto content = dataDir / "content";
    std::filesystem::copy(GG_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    const auto assets = content / "assets";
    Replace(assets / "items/outfits/cap_for_sale.json", R"("PriceAmount": 150)",
            R"("PriceAmount": -50)");
    // Zero is the edge case for a price in videos, which must be at least 1, while the cap above
    // is refused for a negative price.
    Replace(assets / "items/outfits/shades_for_sale.json", R"("PriceAmount": 1)",
            R"("PriceAmount": 0)");
    Replace(assets / "items/gifts/disco.json", R"("IncreaseValue": 20)", R"("IncreaseValue": -20)");
    Replace(assets / "items/gifts/halo.json", R"("BoostValue": 25)", R"("BoostValue": 0)");
    Replace(assets / "pools/group_cubes.json", R"("pool": "assets/pools/pool_2.json")",
            R"("pool": null)");
    Replace(content / "templates/economy_ui.json", R"("defaultCoins": 100)",
            R"("defaultCoins": -5)");
    Replace(content / "templates/coins_for_video.json", R"("_moneyAmount": 50)",
            R"("_moneyAmount": -50)");
    Replace(content / "templates/gift_panel.json", R"("smoothDuration": 0.5)",
            R"("smoothDuration": 0)");
    Replace(content / "templates/items.json", R"("ItemName": "Top Hat")",
            R"("ItemName": "Tophat")");
    // Takes two buttons away because the page has one to spare: 8 buttons less 2 leaves 6 for 7
    // items. Taking one would leave 7, which is still enough, and no fault would be reported.
    Replace(content / "templates/shop.json",
            R"(, {"ref": "outfitsItem6"}, {"ref": "outfitsItem7"})", "");

    ProgramRun run = Program({"validate", content.string()});
    EXPECT_EQ(run.status, 2);
    // Ten edits give eleven texts, because the gift panel's line is checked in two pieces, its
    // file and its reason. Each text must match exactly one line, so a fault repeated for every
    // scene that uses the template fails the test.
    const std::vector<std::string> expected = {
        "cap_for_sale.json: Templates.ItemSystems.ShopSystem.ShopItemData: field \"PriceAmount\": "
        "the price -50 is negative",
        "shades_for_sale.json: Templates.ItemSystems.ShopSystem.ShopItemData: field "
        "\"PriceAmount\": a video price of 0 is below 1 video",
        "disco.json: Templates.ItemSystems.GiftSystem.GiftItemData: field \"IncreaseValue\": the "
        "step -20 is negative",
        "halo.json: Templates.ItemSystems.GiftSystem.GiftItemData: field \"BoostValue\": a gift "
        "that can be boosted needs a positive boost, not 0",
        "group_cubes.json: PoolGroup \"cubes\": field \"poolsInGroup[1].pool\": the entry has no "
        "pool",
        "economy_ui.json: object \"Economy\": Templates.PlayerWallet.defaultCoins: the amount -5 "
        "is negative",
        "coins_for_video.json: object \"Coins For Video\": "
        "Templates.UI.GetMoneyForVideo._moneyAmount: the amount -50 is negative",
        "gift_panel.json: object",
        "smoothDuration: smoothing VisuallyOnly needs a positive duration, not 0",
        "field \"_outfitLooks[1].ItemName\": \"Tophat\" is not an item of the inventory group "
        "\"Outfits\"",
        "Outfits Page: Templates.ItemSystems.ShopSystem.UI.ExampleShopTab._shopItemsGroup has 7 "
        "items but itemButtons has only 6 buttons",
    };
    for (const std::string& text : expected) {
        EXPECT_EQ(run.Matching(text).size(), 1u) << text << "\n" << run.out;
    }
}

// A fault in a file that every level uses is one line, naming that file.
TEST_F(Scenario, AFaultInASharedFileIsOneLine) {
    // In a case, from is replaced by to in file, and line is the text that exactly one line of the
    // output must contain.
    struct Case {
        std::string file;
        std::string from;
        std::string to;
        std::string line;
    };
    // The first case breaks the JSON syntax itself; the second stays valid JSON but holds an
    // unknown enumeration name.
    const std::vector<Case> cases = {
        {"assets/levels/levels_queue.json", "{", "[", "levels_queue.json"},
        {"assets/items/gifts/marble.json", R"("UnlockToShop")", R"("UnlockToShopp")",
         "no enumeration member named \"UnlockToShopp\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The index comes from the address of the element, so c has to stay a reference into
        // cases; for a copy the subtraction would be meaningless. Separate folders are needed
        // because copying onto existing files without an overwrite option is an error.
        auto content = dataDir / ("content-" + std::to_string(&c - cases.data()));
        std::filesystem::copy(GG_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
        Replace(content / c.file, c.from, c.to);
        ProgramRun run = Program({"validate", content.string()});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.Matching(c.line).size(), 1u) << run.out;
    }
}

// Every string id that content or code uses needs a text in every table; an id that nothing
// uses is only a warning.
TEST_F(Scenario, ValidateNeedsEveryUsedStringInEveryTableAndWarnsOfUnusedOnes) {
    auto content = dataDir / "content";
    std::filesystem::copy(GG_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    const auto tables = content / "resources/localisation";
    Replace(tables / "de.json", R"("demo.stage_bar.title": "Stufen",)", "");
    Replace(tables / "en.json", R"("settings.on": "On",)", "");
    Replace(tables / "en.json", R"("hud.merged": "merged")",
            R"("hud.merged": "merged", "hud.unused": "Unused")");
    const std::string unused =
        "warning: content/resources/localisation/en.json: string id \"hud.unused\" is used "
        "nowhere";

    ProgramRun broken = Program({"validate", content.string()});
    EXPECT_EQ(broken.status, 2);
    EXPECT_EQ(broken
                  .Matching("content/resources/localisation/de.json: no text for string id "
                            "\"demo.stage_bar.title\" (used in "
                            "content/scenes/Example_StageBar.json)")
                  .size(),
              1u)
        << broken.out;
    EXPECT_EQ(broken
                  .Matching("content/resources/localisation/en.json: no text for string id "
                            "\"settings.on\" (used in the game's code)")
                  .size(),
              1u)
        << broken.out;
    // Only the two removed texts may count. The id hud.unused was added to en.json alone, yet its
    // absence from de.json is no third line, because nothing uses it.
    EXPECT_EQ(broken.Matching("no text for string id").size(), 2u) << broken.out;
    EXPECT_EQ(broken.Matching(unused).size(), 1u) << broken.out;

    // With the texts back, the unused id alone lets the content through with its warning.
    Replace(tables / "de.json", R"("demo.stage_bar.help")",
            R"("demo.stage_bar.title": "Stufen", "demo.stage_bar.help")");
    Replace(tables / "en.json", R"("settings.off")", R"("settings.on": "On", "settings.off")");
    ProgramRun warned = Program({"validate", content.string()});
    EXPECT_EQ(warned.status, 0) << warned.out;
    EXPECT_EQ(warned.Matching(unused).size(), 1u) << warned.out;
    EXPECT_TRUE(warned.Matching("no text for string id").empty()) << warned.out;
}

// An experiment needs variants to draw, and the level reward's must be numbers of coins.
TEST_F(Scenario, ValidateNamesBrokenExperiments) {
    auto content = dataDir / "content";
    std::filesystem::copy(GG_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    // The replacement closes the LevelReward entry early and leaves the last "Colours" entry open,
    // so the brace that used to end LevelReward now ends that one and the JSON stays valid. The
    // faults are a variant that is no number, an empty list of variants and a name used twice.
    Replace(content / "assets/experiments.json", R"(["125", "150"])", R"(["125", "lots"]},
            {"name": "Colours", "variants": []}, {"name": "Colours", "variants": ["red"])");
    ProgramRun run = Program({"validate", content.string()});
    EXPECT_EQ(run.status, 2);
    // The first two texts are parts of the same line, split around the folder of experiments.json,
    // which differs from run to run.
    const std::vector<std::string> expected = {
        "level_base.json: object \"Reward Experiment\": "
        "Quilvex.GameUtils.RewardExperiment.experiment: the variant \"lots\" of \"LevelReward\" "
        "(",
        "experiments.json) is not a whole number of coins",
        "experiments.json: experiment \"Colours\": it has no variants to draw",
        "experiments.json: experiment \"Colours\": every experiment needs a name of its own",
    };
    for (const std::string& text : expected) {
        EXPECT_EQ(run.Matching(text).size(), 1u) << text << "\n" << run.out;
    }

    // This edit goes on top of the broken experiments above, so the second run still has those
    // faults and is searched only for the undeclared name.
    Replace(content / "templates/level_base.json", R"("experiment": "LevelReward")",
            R"("experiment": "LevelBonus")");
    ProgramRun undeclared = Program({"validate", content.string()});
    EXPECT_EQ(undeclared
                  .Matching("RewardExperiment.experiment: \"LevelBonus\" is not a declared "
                            "experiment")
                  .size(),
              1u)
        << undeclared.out;
}

TEST_F(Scenario, AutoplayGivesUpOnALevelItCannotWin) {
    auto content = dataDir / "content";
    std::filesystem::copy(GG_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    // One step dancer, one wave dancer and one tile without a dancer: no pair to merge.
    Replace(content / "scenes/Level_Tutorial.json",
            R"("template": "templates/cell_step.json", "name": "Cell 1")",
            R"("template": "templates/platform.json", "name": "Cell 1")");
    // Cell 3 gets a dancer of another kind instead of none; either way the remaining wave dancer
    // loses its twin.
    Replace(content / "scenes/Level_Tutorial.json",
            R"("template": "templates/cell_wave.json", "name": "Cell 3")",
            R"("template": "templates/cell_ymca.json", "name": "Cell 3")");
    ProgramRun run = Headless({"--content", content.string(), "--autoplay", "--levels", "1"});
    // Status 1 tells a bot that gave up from content refused at the start, which ends with 2.
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(
        run.Has("[error] autoplay: level \"Level_Tutorial\" not won within 60 s of game time"))
        << run.out;
}

}  // namespace
}  // namespace scenario
