#pragma once

#include <string_view>

#include "engine/base/math.hpp"
#include "engine/world/component.hpp"

namespace engine {

template <class T>
class TypeBuilder;

class RectTransform;

// How a canvas with a reference resolution scales to a screen of another shape: by blending the
// width and height ratios (matchWidthOrHeight), by the smaller ratio so that the whole reference
// layout stays on screen (Expand), or by the larger one so that it covers the screen (Shrink).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

std::string_view EnumName(ScreenMatchMode mode);
bool ParseEnum(std::string_view name, ScreenMatchMode& out);

// A screen canvas: placed on a root object with a RectTransform, it covers the screen clear of
// its insets (a notch, the system's bars), and the widgets below it are drawn and clicked in its
// order. With a reference resolution the canvas
// keeps that layout size along the matched side on every screen, so one layout fits 720x1280
// and other screens alike; without one, scaleFactor gives the pixels per layout unit.
class Canvas : public Component {
public:
    ENGINE_TYPE_NAME("Canvas")
    static void Reflect(TypeBuilder<Canvas>& type);

    // Canvases with a higher order are drawn later, on top; equal orders keep enabling order.
    int sortingOrder = 0;
    // Zero means no reference resolution.
    Vec2 referenceResolution{};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height, values between blend the two.
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;

    // Screen pixels per layout unit.
    float ResolvedScale() const;
    // The canvas's own size in layout units.
    Vec2 Size() const;
    RectTransform& rectTransform() const;

    // Sets the layout of the canvas's own rectangle so that it covers the screen clear of its
    // insets.
    void DriveRect(RectTransform& rect) const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
