/*
 * Backs the image component: it converts the image enums to and from their names, bounds the fill
 * amount, fits the sprite's proportions into an area and binds the fields for reflection.
 */
#include "engine/ui/image.hpp"

#include <cmath>

#include "engine/base/enum_names.hpp"
#include "engine/reflection/reflection.hpp"

namespace engine {

namespace {

// The names stand in the order of the enumerators, so a new enumerator needs its name at the same
// place and a larger count.
constexpr EnumNames<ImageType, 2> kImageTypeNames({"Simple", "Filled"});
constexpr EnumNames<FillMethod, 5> kFillMethodNames({"Horizontal", "Vertical", "Radial90",
                                                     "Radial180", "Radial360"});

}  // namespace

std::string_view EnumName(ImageType type) {
    return kImageTypeNames.Name(type);
}

std::string_view EnumName(FillMethod method) {
    return kFillMethodNames.Name(method);
}

bool ParseEnum(std::string_view name, ImageType& out) {
    return kImageTypeNames.Parse(name, out);
}

bool ParseEnum(std::string_view name, FillMethod& out) {
    return kFillMethodNames.Parse(name, out);
}

void Image::SetFillAmount(float amount) {
    if (!std::isnan(amount)) {
        fillAmount_ = Clamp01(amount);
    }
}

Rect Image::DrawRect(Rect area) const {
    // An area without extent comes back unchanged, which also keeps the divisions below away from
    // a zero height.
    if (!preserveAspect || sprite == nullptr || area.width <= 0 || area.height <= 0) {
        return area;
    }
    float aspect = sprite->AspectRatio();
    Vec2 size{area.width, area.height};
    // A square sprite in an area of 200 by 100 finds it too wide, as 2 > 1, and the width shrinks
    // to 100; in 100 by 200 the height shrinks to 100 instead.
    if (area.width / area.height > aspect) {
        size.x = area.height * aspect;
    } else {
        size.y = area.width / aspect;
    }
    Vec2 center = area.center();
    return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

// The fill amount goes through its setter, so content cannot set it out of range.
void Image::Reflect(TypeBuilder<Image>& type) {
    type.Field<&Image::sprite>("sprite")
        .Field<&Image::color>("color")
        .Field<&Image::type>("type")
        .Field<&Image::fillMethod>("fillMethod")
        .Field<&Image::fillOrigin>("fillOrigin")
        .Field<&Image::fillClockwise>("fillClockwise")
        .Property<&Image::fillAmount, &Image::SetFillAmount>("fillAmount")
        .Field<&Image::preserveAspect>("preserveAspect")
        .Field<&Image::raycastTarget>("raycastTarget");
}

}  // namespace engine
