#include "engine/ui/rect_transform.hpp"

#include <algorithm>

#include "engine/reflection/reflection.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/screen.hpp"
#include "engine/world/world.hpp"

namespace engine {

namespace {

Vec2 Times(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

Vec2 RectTransform::Size() const {
    if (const Canvas* canvas = DrivingCanvas()) {
        return canvas->Size();
    }
    Vec2 parentSize = ParentRect().size();
    return Times(anchorMax - anchorMin, parentSize) + sizeDelta;
}

Rect RectTransform::LocalRect() const {
    Vec2 size = Size();
    Vec2 min = Times(pivot, size) * -1.0f;
    return {min.x, min.y, size.x, size.y};
}

// A rectangle parent lends its own rectangle; a plain transform is a point at its origin; a root,
// or a canvas under plain objects, lays out against the screen, whose world units are pixels.
Rect RectTransform::ParentRect() const {
    Transform* up = parent();
    if (up == nullptr || DrivingCanvas() != nullptr) {
        const Screen& screen = world().Extension<Screen>();
        return {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    }
    if (auto* rect = dynamic_cast<RectTransform*>(up)) {
        return rect->LocalRect();
    }
    return {};
}

// A canvas without a rectangle above it covers the screen; under plain objects (a level's root,
// say) those are expected to sit at the origin, unturned and unscaled.
Canvas* RectTransform::DrivingCanvas() const {
    return dynamic_cast<RectTransform*>(parent()) == nullptr ? gameObject().GetComponent<Canvas>()
                                                             : nullptr;
}

void RectTransform::Resolve() {
    for (Transform* up = parent(); up != nullptr; up = up->parent()) {
        if (auto* rect = dynamic_cast<RectTransform*>(up)) {
            rect->Resolve();
            break;
        }
    }
    Place();
}

void RectTransform::ResolveTree() {
    Resolve();
    PlaceChildren(*this);
}

void RectTransform::PlaceChildren(Transform& transform) {
    for (Transform* child : transform.children()) {
        if (auto* rect = dynamic_cast<RectTransform*>(child)) {
            rect->Place();
        }
        PlaceChildren(*child);
    }
}

void RectTransform::Place() {
    if (Canvas* canvas = DrivingCanvas()) {
        canvas->DriveRect(*this);
        placed_ = localPosition();
    }
    Rect parentRect = ParentRect();
    Vec2 anchorLow = parentRect.min() + Times(anchorMin, parentRect.size());
    Vec2 anchorHigh = parentRect.min() + Times(anchorMax, parentRect.size());
    Vec2 reference = anchorLow + Times(pivot, anchorHigh - anchorLow);
    Vec3 local = localPosition();
    // A move through the Transform API (a tween, SetPosition, reparenting) wins over the fields.
    if (local != placed_) {
        anchoredPosition = Vec2{local.x, local.y} - reference;
    }
    placed_ = {reference.x + anchoredPosition.x, reference.y + anchoredPosition.y, local.z};
    SetLocalPosition(placed_);
}

Rect RectTransform::ScreenRect() {
    Resolve();
    Rect local = LocalRect();
    Vec2 corners[4] = {local.min(),
                       {local.x + local.width, local.y},
                       local.max(),
                       {local.x, local.y + local.height}};
    Vec2 low{0, 0};
    Vec2 high{0, 0};
    for (int i = 0; i < 4; ++i) {
        Vec3 point = TransformPoint({corners[i].x, corners[i].y, 0});
        if (i == 0) {
            low = high = {point.x, point.y};
        } else {
            low = {std::min(low.x, point.x), std::min(low.y, point.y)};
            high = {std::max(high.x, point.x), std::max(high.y, point.y)};
        }
    }
    return Rect::FromCorners(low, high);
}

RectTransform* RectOf(const GameObject& object) {
    return dynamic_cast<RectTransform*>(&object.transform());
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& type) {
    type.Field<&RectTransform::anchorMin>("anchorMin")
        .Field<&RectTransform::anchorMax>("anchorMax")
        .Field<&RectTransform::pivot>("pivot")
        .Field<&RectTransform::anchoredPosition>("anchoredPosition")
        .Field<&RectTransform::sizeDelta>("sizeDelta");
}

}  // namespace engine
