#include "engine/ui/image.hpp"

#include <array>
#include <cmath>

#include "engine/base/enum_names.hpp"

namespace engine {

namespace {

constexpr std::array<std::string_view, 2> kImageTypeNames{"Simple", "Filled"};
constexpr std::array<std::string_view, 5> kFillMethodNames{"Horizontal", "Vertical", "Radial90",
                                                           "Radial180", "Radial360"};

}  // namespace

std::string_view EnumName(ImageType type) {
    return kImageTypeNames.at(static_cast<std::size_t>(type));
}

std::string_view EnumName(FillMethod method) {
    return kFillMethodNames.at(static_cast<std::size_t>(method));
}

bool ParseEnum(std::string_view name, ImageType& out) {
    return ParseEnumName(kImageTypeNames, name, out);
}

bool ParseEnum(std::string_view name, FillMethod& out) {
    return ParseEnumName(kFillMethodNames, name, out);
}

void Image::SetFillAmount(float amount) {
    if (!std::isnan(amount)) {
        fillAmount_ = Clamp01(amount);
    }
}

Rect Image::DrawRect(Rect area) const {
    if (!preserveAspect || sprite == nullptr || area.width <= 0 || area.height <= 0) {
        return area;
    }
    float aspect = sprite->AspectRatio();
    Vec2 size{area.width, area.height};
    if (area.width / area.height > aspect) {
        size.x = area.height * aspect;
    } else {
        size.y = area.width / aspect;
    }
    Vec2 center = area.center();
    return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

}  // namespace engine
