#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "app/game/content_commands.hpp"
#include "app/options.hpp"
#include "engine/content/content_library.hpp"
#include "engine/reflection/reflection.hpp"
#include "scenario.hpp"
#include "scenario_content.hpp"

namespace {

using scenario::Scenario;
using Json = nlohmann::json;
using scenario::LevelScenes;

// The texts and active flags of a scene's objects after its first frame, by path.
struct SceneView {
    std::map<std::string, std::string> texts;
    std::map<std::string, bool> active;
};

SceneView Inspect(const std::string& out) {
    SceneView view;
    const Json scene = Json::parse(out);
    for (const Json& object : scene["objects"]) {
        const std::string path = object["path"];
        view.active[path] = object["active"];
        for (const Json& component : object["components"]) {
            if (component["type"] == "Text") {
                view.texts[path] = component["fields"]["text"];
            }
        }
    }
    return view;
}

// What a new player reads on every level's screen: the level number at the top and the strip of
// the first group's five blocks, each showing a number or a boss or bonus mark.
// The content is read once and each level inspected from it, as `groovegrid inspect` does.
TEST_F(Scenario, EveryLevelShowsItsNumberAndTheStripOfItsGroup) {
    const std::string strip = "Level/Canvas/Level Strip/Block ";
    engine::TypeRegistry registry;
    app::RegisterProgramTypes(registry);
    engine::ContentLibrary library(GG_CONTENT_DIR, registry);
    for (const std::string& level : LevelScenes()) {
        SCOPED_TRACE(level);
        const std::vector<std::string_view> args = {"inspect", "--scene", level, "--content",
                                                    GG_CONTENT_DIR};
        std::ostringstream out, err;
        ASSERT_EQ(app::InspectScene(app::ParseOptions(args), registry, library, out, err), 0)
            << err.str();
        SceneView view = Inspect(out.str());
        EXPECT_EQ(view.texts["Level/Canvas/Level Number/Number"], "1");
        std::vector<std::string> shown;
        for (int i = 1; i <= 5; ++i) {
            const std::string block = strip + std::to_string(i);
            const bool number = view.active[block + "/Number"];
            const bool boss = view.active[block + "/Boss Mark"];
            const bool bonus = view.active[block + "/Bonus Mark"];
            EXPECT_EQ(number + boss + bonus, 1) << block;
            shown.push_back(number ? view.texts[block + "/Number"] : boss ? "BOSS" : "BONUS");
        }
        // Each block shows its own level: the fourth level is the first boss.
        EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "3", "BOSS", "5"}));
    }
}

}  // namespace
