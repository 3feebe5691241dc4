/*
 * Takes a fresh JSON snapshot of a running world; nothing is kept between calls. One helper per
 * kind of object asks the world for its dancers or buttons and builds an array, leaving out those
 * that cannot be placed or pressed. DebugState joins both arrays with the active scene's name and
 * the level numbers in the preferences.
 */
#include "app/game/debug_state.hpp"

#include "app/game/screen_point.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"
#include "gameplay/dancer.hpp"

namespace app {

namespace {

engine::Json Dancers(engine::World& world) {
    engine::Json dancers = engine::Json::array();
    for (Dancer* dancer : world.FindObjectsOfType<Dancer>()) {
        auto point = ScreenPoint(dancer->gameObject());
        // A dancer without a screen point is left out, so the array can be shorter than the
        // world's list.
        if (!point) {
            continue;
        }
        dancers.push_back({{"name", dancer->gameObject().name()},
                           {"type", static_cast<int>(dancer->DanceType())},
                           {"x", point->x},
                           {"y", point->y}});
    }
    return dancers;
}

engine::Json Buttons(engine::World& world) {
    engine::Json buttons = engine::Json::array();
    for (engine::Button* button : world.FindObjectsOfType<engine::Button>()) {
        engine::RectTransform* rect = engine::RectOf(button->gameObject());
        if (rect == nullptr || !button->IsInteractable()) {
            continue;
        }
        const auto screenRect = rect->ScreenRect();
        engine::Vec2 centre = screenRect.center();
        buttons.push_back({{"name", button->gameObject().name()},
                           {"x", centre.x},
                           {"y", centre.y},
                           {"width", screenRect.width},
                           {"height", screenRect.height}});
    }
    return buttons;
}

}  // namespace

engine::Json DebugState(engine::World& world) {
    // The second arguments are the fallbacks: with neither key saved, levelIndex reads 0 and
    // displayLevel 1.
    return {{"scene", world.activeScene().name()},
            {"levelIndex", world.prefs().GetInt("CurrentLevelIndex", 0)},
            {"displayLevel", world.prefs().GetInt("CurrentDisplayLevelNumber", 1)},
            {"dancers", Dancers(world)},
            {"buttons", Buttons(world)}};
}

}  // namespace app
