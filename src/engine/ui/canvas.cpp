/*
 * Fits a canvas to the part of the screen inside its insets. ResolvedScale turns the screen and
 * the reference resolution into pixels per layout unit, Size divides the safe area by that scale,
 * and DriveRect writes both into the canvas's rectangle. The scale is worked out anew on every
 * call, so it follows the current screen and fields. Enabling a canvas adds it to the world's
 * UiEvents and disabling removes it.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/enum_names.hpp"
#include "engine/base/errors.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_events.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/screen.hpp"
#include "engine/world/world.hpp"

namespace engine {

namespace {

constexpr EnumNames<ScreenMatchMode, 3> kScreenMatchModeNames({"MatchWidthOrHeight", "Expand",
                                                               "Shrink"});

}  // namespace

std::string_view EnumName(ScreenMatchMode mode) {
    return kScreenMatchModeNames.Name(mode);
}

bool ParseEnum(std::string_view name, ScreenMatchMode& out) {
    return kScreenMatchModeNames.Parse(name, out);
}

float Canvas::ResolvedScale() const {
    const Screen& screen = world().Extension<Screen>();
    // Without a usable reference the fixed factor applies; a zero or negative factor becomes 1,
    // because Size() divides by the result.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) {
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    }
    if (screen.width <= 0 || screen.height <= 0) {
        return 1.0f;
    }
    float widthRatio = static_cast<float>(screen.safeWidth()) / referenceResolution.x;
    float heightRatio = static_cast<float>(screen.safeHeight()) / referenceResolution.y;
    if (screenMatchMode == ScreenMatchMode::Expand) {
        return std::min(widthRatio, heightRatio);
    }
    if (screenMatchMode == ScreenMatchMode::Shrink) {
        return std::max(widthRatio, heightRatio);
    }
    // Blending the two ratios in log space makes a match of 0.5 treat a screen twice as wide and
    // one twice as tall alike.
    float logWidth = std::log2(widthRatio);
    float logHeight = std::log2(heightRatio);
    float match = Clamp01(matchWidthOrHeight);
    // Ratios 2 and 0.5 have logs 1 and -1, so a match of 0.5 gives 2^0 = 1, where a plain average
    // would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vec2 Canvas::Size() const {
    const Screen& screen = world().Extension<Screen>();
    float scale = ResolvedScale();
    return {static_cast<float>(screen.safeWidth()) / scale,
            static_cast<float>(screen.safeHeight()) / scale};
}

RectTransform& Canvas::rectTransform() const {
    RectTransform* rect = RectOf(gameObject());
    if (rect == nullptr) {
        throw InvalidOperationError("Canvas on \"" + gameObject().name() +
                                    "\" needs a RectTransform");
    }
    return *rect;
}

void Canvas::DriveRect(RectTransform& rect) const {
    const Screen& screen = world().Extension<Screen>();
    float scale = ResolvedScale();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {0, 0};
    rect.pivot = {0.5f, 0.5f};
    // This is in layout units; the local scale set below multiplies it back to the safe area's
    // pixels.
    rect.sizeDelta = Size();
    const float safeWidth = static_cast<float>(screen.safeWidth());
    const float safeHeight = static_cast<float>(screen.safeHeight());
    // With the pivot in the middle, this is the centre of the safe area in pixels: a left inset of
    // 40 and a safe width of 1000 put x at 540.
    rect.anchoredPosition = {static_cast<float>(screen.insets.left) + 0.5f * safeWidth,
                             static_cast<float>(screen.insets.bottom) + 0.5f * safeHeight};
    rect.SetLocalRotation(Quat::Identity());
    rect.SetLocalScale({scale, scale, 1});
}

void Canvas::OnCreate() {
    // Called only for its check, which throws when the object has no RectTransform.
    rectTransform();
}

void Canvas::OnEnable() {
    UiEvents& events = world().Extension<UiEvents>();
    events.AddCanvas(*this);
    if (RectTransform* rect = RectOf(gameObject())) {
        rect->ResolveTree();
    }
}

void Canvas::OnDisable() {
    world().Extension<UiEvents>().RemoveCanvas(*this);
}

void Canvas::Reflect(TypeBuilder<Canvas>& type) {
    type.Field<&Canvas::sortingOrder>("sortingOrder")
        .Field<&Canvas::referenceResolution>("referenceResolution")
        .Field<&Canvas::screenMatchMode>("screenMatchMode")
        .Field<&Canvas::matchWidthOrHeight>("matchWidthOrHeight")
        .Field<&Canvas::scaleFactor>("scaleFactor");
}

}  // namespace engine
