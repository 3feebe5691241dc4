#include "app/game/screen_point.hpp"

#include "engine/graphics/camera.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_events.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"

namespace app {

std::optional<engine::Vec3> ThroughMainCamera(engine::Vec3 world) {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return std::nullopt;
    }
    return camera->WorldToScreenPoint(world);
}

std::optional<engine::Vec2> ScreenPoint(engine::Vec3 world) {
    std::optional<engine::Vec3> screen = ThroughMainCamera(world);
    if (!screen) {
        return std::nullopt;
    }
    return engine::Vec2{screen->x, screen->y};
}

std::optional<engine::Vec2> ScreenPoint(const engine::GameObject& object) {
    // A UI object is pressed at the centre of its screen rectangle, where clicks look for it.
    if (engine::RectTransform* rect = engine::RectOf(object)) {
        return rect->ScreenRect().center();
    }
    // A figure is pressed in the middle of its body, where its collider's box has its centre,
    // not at its feet.
    if (const auto* collider = object.GetComponent<engine::Collider>()) {
        engine::Vec3 min;
        engine::Vec3 max;
        collider->WorldBounds(min, max);
        return ScreenPoint((min + max) * 0.5f);
    }
    return ScreenPoint(object.transform().position());
}

std::optional<engine::Vec2> TapPoint(engine::World& world, engine::Button* button) {
    if (button == nullptr || !button->gameObject().activeInHierarchy() ||
        !button->IsInteractable()) {
        return std::nullopt;
    }
    return world.Extension<engine::UiEvents>().ClickPoint(*button);
}

}  // namespace app
