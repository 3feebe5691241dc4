/*
 * Names the image enums, keeps the fill amount in range and fits a sprite into an area without
 * stretching it.
 */
#include "engine/image.hpp"

#include <cmath>

namespace engine {

std::string_view EnumName(ImageType type) {
    switch (type) {
        case ImageType::Simple:
            return "Simple";
        case ImageType::Filled:
            return "Filled";
    }
    // Reached by a value outside the enumerators, which gets the first name.
    return "Simple";
}

std::string_view EnumName(FillMethod method) {
    switch (method) {
        case FillMethod::Horizontal:
            return "Horizontal";
        case FillMethod::Vertical:
            return "Vertical";
        case FillMethod::Radial90:
            return "Radial90";
        case FillMethod::Radial180:
            return "Radial180";
        case FillMethod::Radial360:
            return "Radial360";
    }
    return "Horizontal";
}

void Image::SetFillAmount(float amount) {
    // NaN is ignored and the previous amount stays.
    if (!std::isnan(amount)) {
        fillAmount_ = Clamp01(amount);
    }
}

Rect Image::DrawRect(Rect area) const {
    // An empty area is returned as it is, which also keeps the divisions below from dividing by
    // zero.
    if (!preserveAspect || sprite == nullptr || area.width <= 0 || area.height <= 0) {
        return area;
    }
    float aspect = sprite->AspectRatio();
    Vec2 size{area.width, area.height};
    // The side with room to spare shrinks: a square sprite in a 200 by 100 area becomes 100 by
    // 100, with 50 free on either side.
    if (area.width / area.height > aspect) {
        size.x = area.height * aspect;
    } else {
        size.y = area.width / aspect;
    }
    Vec2 center = area.center();
    return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

}  // namespace engine
