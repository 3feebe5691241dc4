#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/world/frame_phase.hpp"
#include "engine/world/object.hpp"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Transform;
class World;

// Pointer clicks on the screen canvases. A press remembers the button it lands on; a release over
// that same button raises its onClick. What a point lands on is the topmost raycast target under
// it (an enabled raycast-target image or an enabled button), topmost meaning drawn last: canvases
// by sortingOrder, then depth first in sibling order. The target's click goes to the nearest
// enabled button on its object or above it, and only when that button is interactable, so a
// panel image without a button shields whatever lies beneath it. A world service:
// world.Extension<UiEvents>(), stepped before the frame's updates.
class UiEvents {
public:
    static constexpr WorldService kWorldService = WorldService::UiClicks;

    explicit UiEvents(World& world);

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    // True while the pointer is over a raycast target of an enabled canvas.
    bool IsPointerOverUi();
    bool IsPointOverUi(Vec2 screenPoint);
    // The button that a press at the point would reach, or null.
    Button* ButtonAt(Vec2 screenPoint);
    // Where to press and release to click the button: the centre of its screen rectangle, when a
    // press there would reach it; nothing for a covered, hidden or locked button.
    std::optional<Vec2> ClickPoint(Button& button);
    // The button pressed and not yet released, or null.
    Button* pressedButton() const;

private:
    void Dispatch();
    std::span<Canvas* const> CanvasesInDrawOrder();
    GameObject* TopmostTargetAt(Vec2 screenPoint);
    void VisitForHit(Transform& transform, Vec2 point, GameObject*& topmost);

    World& world_;
    // In enabling order, which breaks ties of sortingOrder.
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> ordered_;  // scratch of CanvasesInDrawOrder
    Ref<Button> pressed_;
};

}  // namespace engine
