/*
 * Writes a small content folder to disk, loads it through the content library and checks that the
 * level components come out with the values written in the JSON. The fixture registers the
 * component types, builds the library over the folder and hands its scenes to the world, so a test
 * can load them by name. One test follows the path from the first scene through the preloader to
 * the stored level, and another replaces a scene file with a faulty one and reads the reported
 * problem.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/observer.hpp"
#include "engine/content/content_library.hpp"
#include "engine/reflection/reflection.hpp"
#include "levels/finish_trigger.hpp"
#include "levels/level_manager.hpp"
#include "levels/preloader.hpp"
#include "levels/register.hpp"
#include "levels/start_on_click.hpp"
#include "support/test_world.hpp"

namespace {

using Templates::LevelManagement::LevelManager;
using Templates::LevelManagement::ScenesLoadType;

// A content folder of the test's own: a first scene with the preloader and two level scenes
// that share one level list asset.
class LevelContent : public testing_support::TestWorld {
protected:
    // The order matters: the files are written and the types registered before the library is
    // built from both, and the world gets its scenes last.
    void SetUp() override {
        // Each test has a folder of its own, since the tests may run side by side.
        root = std::filesystem::path(::testing::TempDir()) /
               ("gg_level_content_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root);
        Write("build.json", R"({"scenes": ["Boot", "Tutorial", "Level_Boss_1"]})");
        // The second level leaves isRepeatable out on purpose, so that a test can see the default
        // of the record.
        Write("assets/levels.json", R"({"type": "Templates.LevelManagement.LevelsQueue",
            "fields": {"levels": [{"sceneName": "Tutorial", "isRepeatable": false},
                                  {"sceneName": "Level_Boss_1"}]}})");
        // Each of the three scenes carries its own hub and level manager, so the text is shared.
        // It ends without a comma, and the scenes add one before their further objects.
        const std::string hubAndManager = R"(
            {"id": "hub", "name": "Hub", "components": [{"type": "Templates.Observer"}]},
            {"id": "levels", "name": "Levels", "components": [
                {"type": "Templates.LevelManagement.LevelManager", "fields": {
                    "scenesLoadType": "RandomAfterLinear", "levelsQueue": "assets/levels.json",
                    "countBonusLevels": true}}]})";
        // The ref "levels" names the id of the manager object in the shared text of the same
        // scene.
        Write("scenes/Boot.json", R"({"objects": [)" + hubAndManager + R"(,
            {"id": "boot", "name": "Preloader", "components": [
                {"type": "Templates.Preloader", "fields": {"levelManager": {"ref": "levels"}}}]}]})");
        for (const char* level : {"Tutorial", "Level_Boss_1"}) {
            Write(std::string("scenes/") + level + ".json",
                  R"({"objects": [)" + hubAndManager + R"(,
                {"id": "start", "name": "Start", "components": [{"type": "Templates.UI.StartOnClick"}]},
                {"id": "finish", "name": "Finish", "components": [
                    {"type": "Templates.Finish", "fields": {"callWin": false, "delay": 2.5}}]}]})");
        }
        registry.Component<Templates::Observer>();
        Templates::RegisterLevelsTypes(registry);
        library = std::make_unique<engine::ContentLibrary>(root, registry);
        library->RegisterScenes(world);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // Creates missing parent folders and replaces a file that exists. The stream is a temporary
    // that closes at the end of its statement, so the text is written out before the next step
    // reads it.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }

    std::filesystem::path root;
    engine::TypeRegistry registry;
    // Declared after the registry it is built from, so it is destroyed before it.
    std::unique_ptr<engine::ContentLibrary> library;
};

TEST_F(LevelContent, TypesRegisterUnderTheirContentNames) {
    for (const char* name : {"Templates.LevelManagement.LevelManager", "Templates.Preloader",
                             "Templates.UI.StartOnClick", "Templates.Finish"}) {
        // A fatal check, because the next line dereferences the result.
        ASSERT_NE(registry.Find(name), nullptr) << name;
        EXPECT_EQ(registry.Find(name)->kind(), engine::TypeKind::Component) << name;
    }
    EXPECT_EQ(registry.Find("Templates.LevelManagement.LevelsQueue")->kind(),
              engine::TypeKind::Asset);
    EXPECT_EQ(registry.Find("Templates.LevelManagement.PlayableLevel")->kind(),
              engine::TypeKind::Record);
}

TEST_F(LevelContent, FirstSceneFromContentResumesAtTheStoredLevelWithItsAuthoredSettings) {
    // Index 1 counts in the level list, where Level_Boss_1 is second. In build.json the same scene
    // is third, after Boot.
    world.prefs().SetInt("CurrentLevelIndex", 1);
    world.LoadScene("Boot");
    Frames(1);
    ASSERT_TRUE(Errors().empty()) << Errors().front();
    EXPECT_EQ(world.activeScene().name(), "Level_Boss_1");
    LevelManager& manager = LevelManager::Instance();
    EXPECT_EQ(manager.scenesLoadType, ScenesLoadType::RandomAfterLinear);
    EXPECT_TRUE(manager.countBonusLevels);
    // The size must hold before the two entries are read by index.
    ASSERT_EQ(manager.MaxLevelsCount(), 2);
    EXPECT_FALSE(manager.PlayableLevels()[0].isRepeatable);
    EXPECT_TRUE(manager.PlayableLevels()[1].isRepeatable) << "the record's default";
    EXPECT_TRUE(manager.IsBossLevel(1));
    auto* finish = world.FindObjectOfType<Templates::Finish>();
    ASSERT_NE(finish, nullptr);
    // Both values differ from what a Finish has when left alone, which wins after about a second,
    // so they can only come from the scene file.
    EXPECT_FALSE(finish->callWin);
    EXPECT_FLOAT_EQ(finish->delay, 2.5f);
    EXPECT_NE(world.FindObjectOfType<Templates::UI::StartOnClick>(), nullptr);
}

TEST_F(LevelContent, UnknownLoadTypeIsAContentProblemNamingTheField) {
    // Replaces the scene after SetUp has built the library, so the check must read the file as it
    // stands now.
    Write("scenes/Tutorial.json", R"({"objects": [{"id": "levels", "name": "Levels",
        "components": [{"type": "Templates.LevelManagement.LevelManager",
                        "fields": {"scenesLoadType": "Shuffled"}}]}]})");
    std::vector<std::string> problems;
    EXPECT_EQ(library->CheckScene("Tutorial", problems), nullptr);
    ASSERT_EQ(problems.size(), 1u);
    // Looks for the field and the rejected value within the message, which leaves the rest of its
    // wording free.
    EXPECT_NE(problems[0].find("scenesLoadType"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("Shuffled"), std::string::npos) << problems[0];
}

}  // namespace
