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
    if (!std::isnan(amount)) {
        fillAmount_ = Clamp01(amount);
    }
}

}  // namespace engine
