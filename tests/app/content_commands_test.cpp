/*
 * Runs the content validation and the inspect command over a small content folder written afresh
 * for each test. Tests overwrite or add JSON files to bring in one kind of problem, then compare
 * the status and the printed text. Validation is called directly with the engine's validator,
 * while inspect goes through the whole program from its arguments. In both, status 0 means success
 * and 2 means that the content has a problem. Results go to the out stream, and a failed inspect
 * explains itself on err.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game/content_commands.hpp"
#include "app/program.hpp"
#include "engine/reflection/content_json.hpp"
#include "support/temp_folder.hpp"

namespace {

// A content folder in a fresh temporary directory.
class ContentCommands : public ::testing::Test {
protected:
    // Writes a valid folder: two scenes, one template and one material. Level places the template
    // under the board, which gives inspect a parent and child to resolve. Tests that need bad
    // content replace one of these files or add another.
    ContentCommands() {
        Write("build.json", R"({"scenes": ["Preloader", "Level"]})");
        Write("scenes/Preloader.json", R"({"objects": [{"id": "hub", "name": "Hub",
            "components": [{"type": "Templates.Observer"}]}]})");
        Write("scenes/Level.json", R"({"objects": [
            {"id": "board", "name": "Board", "transform": {"position": [1, 0, 0]},
             "components": [{"type": "Templates.InputManager",
                             "fields": {"invertVertical": true}}]},
            {"id": "p1", "template": "templates/cell.json", "name": "Cell 1", "parent": "board"}]})");
        Write("templates/cell.json", R"({"objects": [{"id": "cell", "name": "Cell",
            "transform": {"position": [0, 2, 0]}}]})");
        Write(
            "assets/materials/red.json",
            R"({"type": "Material", "shader": "Groove/Lit", "properties": {"_BaseColor": [1, 0, 0, 1]},
                  "keywords": [], "renderQueue": 2000})");
    }

    // Makes the parent folders first, because opening an output stream does not create them. An
    // existing file is replaced, which lets a test swap a scene for another.
    void Write(const std::string& path, const std::string& text) const {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }

    // The views point into args, which is taken by value and so outlives the call that reads them.
    int Run(std::vector<std::string> args) {
        std::vector<std::string_view> views(args.begin(), args.end());
        return app::RunProgram(views, out, err);
    }

    // Declared before root, whose initial value is built from this folder's path; members are
    // initialised in order of declaration.
    testing_support::TempFolder folder{"gg_commands"};
    std::filesystem::path root = folder.path() / "content";
    std::ostringstream out, err;
};

// The engine's checks alone; the game's own rules have their tests with the shipped content.
TEST_F(ContentCommands, ValidateCountsAGoodFolder) {
    EXPECT_EQ(app::ValidateContent(root, out, engine::ContentValidator()), 0) << out.str();
    EXPECT_EQ(out.str(), "content OK: 2 scenes, 1 templates, 1 assets\n");
}

TEST_F(ContentCommands, ValidatePrintsEveryProblemOnItsOwnLineAndExitsTwo) {
    // Two wrong fields sit in one scene, a number where a switch belongs and a word where a whole
    // number belongs, so checking must go on after the first problem.
    Write("scenes/Level.json", R"({"objects": [{"id": "board", "name": "Board",
        "components": [{"type": "Templates.InputManager", "fields": {"invertVertical": 1}},
                       {"type": "Templates.UpdateManager.UpdateManager",
                        "fields": {"targetFrameRate": "fast"}}]}]})");
    Write("assets/broken.json", R"({"type": "Material", "renderQueue": "late"})");
    // The object has an id but no name, which makes the template itself malformed.
    Write("templates/odd.json", R"({"objects": [{"id": "x"}]})");
    EXPECT_EQ(app::ValidateContent(root, out, engine::ContentValidator()), 2);
    std::vector<std::string> lines;
    std::istringstream text(out.str());
    // Splits the output at line ends so that the number of problems and their order can be
    // checked.
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    // Four lines are two from the scene, one from the template and one from the asset, in that
    // order. The check is fatal because the lines are indexed below.
    ASSERT_EQ(lines.size(), 4U) << out.str();
    EXPECT_NE(
        lines[0].find(R"(Level.json: object "board" (Board): component )"
                      R"(Templates.InputManager: field "invertVertical": expected true or false)"),
        std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find(R"(field "targetFrameRate": expected a whole number)"),
              std::string::npos);
    EXPECT_NE(lines[2].find(R"(odd.json: objects[0]: object "x": expected a string "name")"),
              std::string::npos);
    EXPECT_NE(
        lines[3].find(R"(broken.json: Material: field "renderQueue": expected a whole number)"),
        std::string::npos)
        << lines[3];
}

// Sprite files whose pictures are missing, not PNG files, or smaller than their rectangles.
TEST_F(ContentCommands, ValidateChecksEverySpritesPicture) {
    // The signature and the header of a 64 by 32 PNG picture are all the check reads.
    const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                    'I',  'H', 'D', 'R', 0,    0,    0,    64,   0, 0, 0, 32};
    // The picture is written directly in binary, not through Write, so its folder has to be made
    // here first.
    std::filesystem::create_directories(root / "sprites");
    std::ofstream(root / "sprites/coin.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(header), sizeof header);
    Write("sprites/notes.txt", "not a picture");
    // Fits exactly: 0 + 64 reaches the width of 64 and 0 + 32 reaches the height of 32, so
    // touching the edge is allowed.
    Write("sprites/coin.json", R"({"texture": "sprites/coin.png", "rect": [0, 0, 64, 32]})");
    // Starts at 16 and is 64 wide, so it ends at 80, beyond the picture's 64.
    Write("sprites/wide.json", R"({"texture": "sprites/coin.png", "rect": [16, 0, 64, 32]})");
    Write("sprites/gone.json", R"({"texture": "sprites/gone.png", "rect": [0, 0, 8, 8]})");
    // This file exists but holds plain text; it gets the same message as a picture that is not
    // there.
    Write("sprites/text.json", R"({"texture": "sprites/notes.txt"})");
    EXPECT_EQ(app::ValidateContent(root, out, engine::ContentValidator()), 2);
    const std::string text = out.str();
    // The correct sprite must not be mentioned at all, or the check would be reporting good
    // content.
    EXPECT_EQ(text.find("coin.json"), std::string::npos) << text;
    EXPECT_NE(text.find(R"(gone.json: field "texture": "sprites/gone.png" is not a PNG file)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"(text.json: field "texture": "sprites/notes.txt" is not a PNG file)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"(wide.json: field "rect": the rectangle goes beyond the 64 by 32 )"
                        R"(picture of "sprites/coin.png")"),
              std::string::npos)
        << text;
}

TEST_F(ContentCommands, InspectPrintsTheLoadedSceneAsJson) {
    ASSERT_EQ(Run({"inspect", "--scene", "Level", "--content", root.string()}), 0) << err.str();
    engine::Json printed = engine::Json::parse(out.str());
    EXPECT_EQ(printed["scene"], "Level");
    const engine::Json& objects = printed["objects"];
    // Fatal, since both objects are indexed below.
    ASSERT_EQ(objects.size(), 2U);
    EXPECT_EQ(objects[0]["id"], "board");
    // Index 1, although the scene file lists a single component: the printed list has another
    // entry ahead of it.
    EXPECT_EQ(objects[0]["components"][1]["type"], "Templates.InputManager");
    EXPECT_EQ(objects[0]["components"][1]["fields"]["invertVertical"], true);
    EXPECT_EQ(objects[1]["id"], "p1");
    // The name given where the template is placed wins over the template's own name, Cell.
    EXPECT_EQ(objects[1]["name"], "Cell 1");
    EXPECT_EQ(objects[1]["path"], "Board/Cell 1");
    // The board's position (1, 0, 0) plus the cell's local (0, 2, 0) from the template gives (1,
    // 2, 0).
    EXPECT_EQ(objects[1]["worldPosition"], engine::Json::parse("[1, 2, 0]"));
}

TEST_F(ContentCommands, InspectGivesScreenPositionsThroughTheMainCamera) {
    // The dot has no transform entry and is expected straight ahead of the camera, which stands at
    // x 0 and y 0 and is moved only along z.
    Write("scenes/Level.json", R"({"objects": [
        {"id": "cam", "name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera"}]},
        {"id": "dot", "name": "Dot"}]})");
    ASSERT_EQ(Run({"inspect", "--scene", "Level", "--content", root.string()}), 0) << err.str();
    engine::Json printed = engine::Json::parse(out.str());
    const engine::Json& dot = printed["objects"][1];
    ASSERT_TRUE(dot.contains("screenPosition")) << dot.dump();
    // Half of 720 is 360 and half of 1280 is 640; the small tolerance allows for rounding in the
    // projection.
    EXPECT_NEAR(dot["screenPosition"][0].get<double>(), 360, 1e-3) << "the centre of 720x1280";
    EXPECT_NEAR(dot["screenPosition"][1].get<double>(), 640, 1e-3);
}

TEST_F(ContentCommands, InspectOfABadSceneNamesTheProblemAndExitsTwo) {
    // The parent id zz belongs to no object in the scene, so the scene cannot be loaded.
    Write("scenes/Level.json", R"({"objects": [{"id": "a", "name": "A", "parent": "zz"}]})");
    EXPECT_EQ(Run({"inspect", "--scene", "Level", "--content", root.string()}), 2);
    EXPECT_NE(err.str().find(R"(object "a" (A): field "parent": no object with id "zz")"),
              std::string::npos)
        << err.str();
}

}  // namespace
