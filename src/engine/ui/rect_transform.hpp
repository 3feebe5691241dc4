#pragma once

#include "engine/base/math.hpp"
#include "engine/base/rect.hpp"
#include "engine/world/transform.hpp"

namespace engine {

template <class T>
class TypeBuilder;

class Canvas;

// The transform of a user-interface object: a rectangle laid out inside its parent's rectangle.
// Anchors are fractions of the parent's rectangle; the pivot is a fraction of the own rectangle;
// anchoredPosition places the pivot relative to the anchors' reference point; sizeDelta is the
// size beyond the anchors' span. A root object with a Canvas covers the screen.
//
// The local position of the transform is the pivot relative to the parent's pivot, so that under
// a screen canvas world positions are screen pixels and tweens and reparenting work on UI objects
// as on any other. The layout fields are the truth; Resolve brings the local position in line
// with them, and a local position moved through the Transform API since the last placement is
// first taken back into anchoredPosition.
class RectTransform : public Transform {
public:
    ENGINE_TYPE_NAME("RectTransform")
    static void Reflect(TypeBuilder<RectTransform>& type);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    // Width and height in this transform's own units.
    Vec2 Size() const;
    // The rectangle in this transform's own units, relative to its pivot.
    Rect LocalRect() const;

    // Places the ancestors and then this transform from their layout fields.
    void Resolve();
    // Resolves this transform and then every rectangle below it.
    void ResolveTree();
    // The rectangle in screen pixels (origin bottom left), resolved through the parents; under a
    // rotation it is the box around the turned rectangle.
    Rect ScreenRect();

private:
    Rect ParentRect() const;
    Canvas* DrivingCanvas() const;
    void Place();
    void PlaceChildren(Transform& transform);

    Vec3 placed_{};
};

// The rectangle transform of an object, or null for an object with a plain transform.
RectTransform* RectOf(const GameObject& object);

}  // namespace engine
