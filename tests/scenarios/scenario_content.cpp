/*
 * Reads the level names from the shipped build list and drives the shipped game in-process for
 * tests that visit several scenes.
 */
#include "scenario_content.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/prefs/memory_prefs.hpp"

namespace scenario {

std::vector<std::string> LevelScenes() {
    std::ifstream file(std::string(GG_CONTENT_DIR) + "/build.json");
    const nlohmann::json build = nlohmann::json::parse(file);
    std::vector<std::string> levels;
    for (const nlohmann::json& name : build["scenes"]) {
        if (name.get<std::string>().starts_with("Level")) {
            levels.push_back(name);
        }
    }
    return levels;
}

void ShippedGame::TearDown() {
    // The world is shut down while the content built on it still exists.
    world.Shutdown();
    content.reset();
}

void ShippedGame::Play(const std::string& scene) {
    // The first call builds and starts the content; later calls only switch scenes in the same
    // world.
    if (!content) {
        options.contentDir = GG_CONTENT_DIR;
        content = std::make_unique<app::GameContent>(world, options,
                                                     std::make_unique<engine::MemoryPrefs>());
        // A failed ASSERT leaves only this function, and the calling test goes on.
        ASSERT_TRUE(content->ok()) << content->error();
        content->Start(scene);
    } else {
        world.LoadScene(scene);
    }
    world.Step(1.0 / 60.0);
    world.Step(1.0 / 60.0);
    ASSERT_EQ(world.activeScene().name(), scene);
}

}  // namespace scenario
