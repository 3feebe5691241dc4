/*
 * Finds the point at which a button can be pressed, and gives none for a button that is missing,
 * hidden or not interactable.
 */
#include "app/bot_clicks.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/ui_events.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"

namespace app {

std::optional<engine::Vec2> TapPoint(engine::World& world, engine::Button* button) {
    if (button == nullptr || !button->gameObject().activeInHierarchy() ||
        !button->IsInteractable()) {
        return std::nullopt;
    }
    return world.Extension<engine::UiEvents>().ClickPoint(*button);
}

}  // namespace app
