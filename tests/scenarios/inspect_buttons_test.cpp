/*
 * Compares two views of one level: the inspect command, run as a program, prints a screen position
 * for its buttons as JSON, and a world loaded in the test itself is asked which button lies at
 * that point. The two are joined by object path, so PathOf must build paths just as inspect prints
 * them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/game/game_content.hpp"
#include "app/options.hpp"
#include "engine/prefs/memory_prefs.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_events.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"
#include "items/shop_ui/shop_tab.hpp"
#include "scenario.hpp"

namespace scenario {
namespace {

using Templates::ItemSystems::ShopSystem::UI::ShopTab;

std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    // Puts each parent in front, so an object C inside B inside A becomes "A/B/C".
    for (const engine::Transform* up = object.transform().parent(); up != nullptr;
         up = up->parent()) {
        path = up->gameObject().name() + "/" + path;
    }
    return path;
}

// Every button of a level, shown with its panels, is reached by a press at the point inspect
// gives for it.
TEST_F(Scenario, EveryShippedButtonIsPressedWhereInspectSaysItIs) {
    const std::string scene = "Level_Tutorial";
    ProgramRun inspect = Program({"inspect", "--scene", scene});
    ASSERT_EQ(inspect.status, 0) << inspect.err;
    std::map<std::string, engine::Vec2> reported;
    const nlohmann::json printed = nlohmann::json::parse(inspect.out);
    for (const auto& object : printed["objects"]) {
        for (const auto& component : object["components"]) {
            if (component["type"] == "Button" && object.contains("screenPosition")) {
                reported[object["path"]] = {object["screenPosition"][0].get<float>(),
                                            object["screenPosition"][1].get<float>()};
            }
        }
    }
    ASSERT_GE(reported.size(), 3u) << inspect.out;

    engine::World world;
    app::Options options;
    options.contentDir = GG_CONTENT_DIR;
    app::GameContent content(world, options, std::make_unique<engine::MemoryPrefs>());
    ASSERT_TRUE(content.ok()) << content.error();
    content.Start(scene);
    world.Step(1.0 / 60.0);
    std::size_t pressed = 0;
    for (const auto& object : world.activeScene().objects()) {
        auto* button = object->GetComponent<engine::Button>();
        // Uses count because operator[] would add an empty entry for an unknown path and spoil the
        // final comparison of sizes.
        if (button == nullptr || !reported.count(PathOf(*object))) {
            continue;
        }
        // Show the button's panels, as the game does when it offers the button; a shop page
        // comes on top of the others, as its tab brings it.
        std::vector<engine::GameObject*> shown;
        for (engine::Transform* up = &object->transform(); up != nullptr; up = up->parent()) {
            if (!up->gameObject().activeSelf()) {
                // Only objects that were off are switched on and noted, so the loop at the end can
                // put back exactly those before the next button is tried.
                up->gameObject().SetActive(true);
                shown.push_back(&up->gameObject());
            }
            if (auto* page = up->gameObject().GetComponent<ShopTab>()) {
                page->SetSelected(true);
            }
        }
        const engine::Vec2 at = reported[PathOf(*object)];
        // Compares the button itself, so another one lying on top at that point fails the check.
        EXPECT_EQ(world.Extension<engine::UiEvents>().ButtonAt(at), button)
            << PathOf(*object) << " at " << at.x << ", " << at.y;
        ++pressed;
        for (engine::GameObject* hidden : shown) {
            hidden->SetActive(false);
        }
    }
    // Buttons with no match are skipped above without a word; this count catches reported paths
    // that were not found in the world.
    EXPECT_EQ(pressed, reported.size());
    world.Shutdown();
}

}  // namespace
}  // namespace scenario
