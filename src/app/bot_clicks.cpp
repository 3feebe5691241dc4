#include "app/bot_clicks.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world/game_object.hpp"

namespace app {

std::optional<engine::Vec2> TapPoint(const engine::Button* button) {
    if (button == nullptr || !button->gameObject().activeInHierarchy() ||
        !button->IsInteractable()) {
        return std::nullopt;
    }
    engine::RectTransform* rect = engine::RectOf(button->gameObject());
    if (rect == nullptr) {
        return std::nullopt;
    }
    return rect->ScreenRect().center();
}

}  // namespace app
