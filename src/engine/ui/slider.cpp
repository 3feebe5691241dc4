#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/math.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

// A range given upside down is read the right way up rather than pinning every value to an end.
float Slider::Constrain(float value) const {
    float low = std::min(minValue, maxValue);
    float high = std::max(minValue, maxValue);
    if (std::isnan(value)) {
        value = low;
    }
    if (wholeNumbers) {
        value = std::round(value);
    }
    return Clamp(value, low, high);
}

void Slider::SetValue(float value) {
    float previous = this->value();
    SetValueWithoutNotify(value);
    if (this->value() != previous) {
        onValueChanged.Raise(this->value());
    }
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Constrain(value);
    UpdateFill();
}

float Slider::normalizedValue() const {
    float range = maxValue - minValue;
    if (range == 0) {
        return 0;
    }
    return Clamp01((value() - minValue) / range);
}

void Slider::UpdateFill() {
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin.x = 0;
        fill->anchorMax.x = normalizedValue();
    }
}

// The value goes through its setter, so content cannot set it outside the range.
void Slider::Reflect(TypeBuilder<Slider>& type) {
    type.Field<&Slider::minValue>("minValue")
        .Field<&Slider::maxValue>("maxValue")
        .Field<&Slider::wholeNumbers>("wholeNumbers")
        .Property<&Slider::value, &Slider::SetAuthoredValue>("value")
        .Field<&Slider::fillRect>("fillRect");
}

}  // namespace engine
