#pragma once

#include <string_view>

#include "engine/base/math.hpp"
#include "engine/base/rect.hpp"
#include "engine/graphics/sprite.hpp"
#include "engine/world/component.hpp"

namespace engine {

template <class T>
class TypeBuilder;

enum class ImageType { Simple, Filled };

// How a filled image shows its fill amount: a bar along one axis, or a sweep about a corner
// (90), an edge's middle (180) or the centre (360).
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

std::string_view EnumName(ImageType type);
std::string_view EnumName(FillMethod method);
bool ParseEnum(std::string_view name, ImageType& out);
bool ParseEnum(std::string_view name, FillMethod& out);

// A sprite drawn over the object's rectangle. A filled image shows only the part that fillAmount
// calls for, starting at fillOrigin: for horizontal fills 0 is the left end and 1 the right; for
// vertical fills 0 is the bottom and 1 the top; radial fills count the corners or edges from the
// bottom (left) round. An image that is a raycast target takes clicks, so a panel covers what is
// behind it.
class Image : public Component {
public:
    ENGINE_TYPE_NAME("Image")
    static void Reflect(TypeBuilder<Image>& type);

    SpritePtr sprite;
    Color color = Color::White();
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    bool raycastTarget = true;

    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1; a value that is not a number leaves the amount as it was.
    void SetFillAmount(float amount);
    // The part of the area the sprite is drawn over: with preserveAspect, the largest rectangle of
    // the sprite's proportions centred in the area; otherwise the whole area.
    Rect DrawRect(Rect area) const;

private:
    float fillAmount_ = 1;
};

}  // namespace engine
