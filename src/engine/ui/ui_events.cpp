#include "engine/ui/ui_events.hpp"

#include <algorithm>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"

namespace engine {

namespace {

// A group that lets raycasts through hides its whole branch from the pointer.
bool PassesRaycasts(const GameObject& object) {
    for (const auto& component : object.components()) {
        auto* group = dynamic_cast<const CanvasGroup*>(component.get());
        if (group != nullptr && group->enabled() && !group->blocksRaycasts) {
            return true;
        }
    }
    return false;
}

bool IsRaycastTarget(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (auto* image = dynamic_cast<const Image*>(component.get())) {
            if (image->enabled() && image->raycastTarget) {
                return true;
            }
        } else if (auto* button = dynamic_cast<const Button*>(component.get())) {
            if (button->enabled()) {
                return true;
            }
        }
    }
    return false;
}

Button* NearestEnabledButton(const GameObject& object) {
    for (Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            auto* button = dynamic_cast<Button*>(component.get());
            if (button != nullptr && button->isActiveAndEnabled()) {
                return button;
            }
        }
    }
    return nullptr;
}

}  // namespace

UiEvents::UiEvents(World& world) : world_(world) {
    ordered_.reserve(16);
    world_.SetServiceStep(WorldService::UiClicks, FramePhase::BeforeUpdate, [this] { Dispatch(); });
}

void UiEvents::AddCanvas(Canvas& canvas) {
    RemoveCanvas(canvas);
    canvases_.emplace_back(canvas);
}

void UiEvents::RemoveCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& ref) { return !ref || ref.Get() == &canvas; });
}

bool UiEvents::IsPointerOverUi() {
    return IsPointOverUi(world_.input().pointerPosition());
}

bool UiEvents::IsPointOverUi(Vec2 screenPoint) {
    return TopmostTargetAt(screenPoint) != nullptr;
}

Button* UiEvents::ButtonAt(Vec2 screenPoint) {
    GameObject* target = TopmostTargetAt(screenPoint);
    if (target == nullptr) {
        return nullptr;
    }
    Button* button = NearestEnabledButton(*target);
    return button != nullptr && button->IsInteractable() ? button : nullptr;
}

std::optional<Vec2> UiEvents::ClickPoint(Button& button) {
    RectTransform* rect = RectOf(button.gameObject());
    if (rect == nullptr) {
        return std::nullopt;
    }
    Vec2 centre = rect->ScreenRect().center();
    return ButtonAt(centre) == &button ? std::optional<Vec2>(centre) : std::nullopt;
}

Button* UiEvents::pressedButton() const {
    return pressed_.Get();
}

// The release is judged after the press so that a press and release in one frame still click.
// It reads the pointer as the screen reports it: a screen that captures the pointer is UI itself.
void UiEvents::Dispatch() {
    const InputState& pointer = world_.input().screen();
    if (pointer.pointerPressed) {
        // A press on anything of the interface that catches presses is the interface's alone:
        // it never reaches the board beneath.
        GameObject* target = TopmostTargetAt(pointer.pointerPosition);
        if (target != nullptr) {
            world_.input().ClaimTouch();
        }
        Button* button = target != nullptr ? NearestEnabledButton(*target) : nullptr;
        pressed_ = button != nullptr && button->IsInteractable() ? button : nullptr;
    }
    if (pointer.pointerReleased) {
        Button* pressed = pressed_.Get();
        pressed_ = nullptr;
        if (pressed != nullptr && ButtonAt(pointer.pointerPosition) == pressed) {
            pressed->onClick.Raise();
        }
    }
}

// Only canvases without a rectangle above them are drawn as canvases; one nested in another draws
// as part of its parent's tree. The list is kept between presses, and sorted by insertion (stable,
// and without the buffer a library sort takes) since a screen has a handful of canvases.
std::span<Canvas* const> UiEvents::CanvasesInDrawOrder() {
    ordered_.clear();
    ordered_.reserve(canvases_.size());
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* canvas = ref.Get();
        if (canvas != nullptr && canvas->isActiveAndEnabled() &&
            dynamic_cast<RectTransform*>(canvas->transform().parent()) == nullptr) {
            ordered_.push_back(canvas);
        }
    }
    for (std::size_t i = 1; i < ordered_.size(); ++i) {
        for (std::size_t j = i; j > 0 && ordered_[j]->sortingOrder < ordered_[j - 1]->sortingOrder;
             --j) {
            std::swap(ordered_[j], ordered_[j - 1]);
        }
    }
    return ordered_;
}

GameObject* UiEvents::TopmostTargetAt(Vec2 screenPoint) {
    GameObject* topmost = nullptr;
    for (Canvas* canvas : CanvasesInDrawOrder()) {
        VisitForHit(canvas->transform(), screenPoint, topmost);
    }
    return topmost;
}

// Walks in drawing order, parents before children, so the last hit found is the one on top.
void UiEvents::VisitForHit(Transform& transform, Vec2 point, GameObject*& topmost) {
    GameObject& object = transform.gameObject();
    if (!object.activeInHierarchy() || object.IsBeingDestroyed() || PassesRaycasts(object)) {
        return;
    }
    RectTransform* rect = RectOf(object);
    if (rect != nullptr && IsRaycastTarget(object) && rect->ScreenRect().Contains(point)) {
        topmost = &object;
    }
    for (Transform* child : transform.children()) {
        VisitForHit(*child, point, topmost);
    }
}

}  // namespace engine
