#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/math.hpp"
#include "engine/base/rect.hpp"

namespace engine {

template <class T>
class TypeBuilder;

// A picture cut from a texture: the texture file, the part of it in pixels (origin bottom left),
// the pivot within that part (0..1) and how many pixels make one world unit.
struct Sprite {
    static constexpr std::string_view kTypeName = "Sprite";
    static void Reflect(TypeBuilder<Sprite>& type);

    std::string name;
    std::string texturePath;
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    // Width over height; a sprite without height counts as square.
    float AspectRatio() const { return rect.height > 0 ? rect.width / rect.height : 1.0f; }
};

// Sprites are shared, read-only assets; widgets hold them by shared pointer.
using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
