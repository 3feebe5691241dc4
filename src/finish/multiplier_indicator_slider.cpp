/*
 * Swings a slider value to and fro and turns it into a reward multiplier. While active, OnUpdate
 * moves the slider by the step, reverses the step at the limit, works out the band and raises the
 * change event when the band differs from the previous frame's.
 */
#include "finish/multiplier_indicator_slider.hpp"

#include <cmath>

#include "core/required.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/ui/slider.hpp"

void MultiplierIndicator_Slider::Reflect(engine::TypeBuilder<MultiplierIndicator_Slider>& type) {
    type.Field<&MultiplierIndicator_Slider::_maxAngle>("_maxAngle")
        .Field<&MultiplierIndicator_Slider::_angleStep>("_angleStep")
        .Field<&MultiplierIndicator_Slider::_angleSlider>("_angleSlider");
}

// Bands are tested from the middle outward, so 50 gives 5 although the second test would accept it
// too; -120 gives 3 and 141 gives 2.
std::int32_t MultiplierIndicator_Slider::MultiplierOf(float v) {
    if (-50 <= v && v <= 50) {
        return 5;
    }
    if ((-100 <= v && v <= -50) || (50 <= v && v <= 100)) {
        return 4;
    }
    if ((-140 <= v && v <= -100) || (100 <= v && v <= 140)) {
        return 3;
    }
    return 2;
}

std::int32_t MultiplierIndicator_Slider::CurrentMultiplier() const {
    return MultiplierOf(Templates::Required(_angleSlider, kTypeName, "_angleSlider").value());
}

void MultiplierIndicator_Slider::OnUpdate() {
    if (!_isActive) {
        return;
    }
    UpdateSliderValue();
    engine::Slider& slider = Templates::Required(_angleSlider, kTypeName, "_angleSlider");
    // The needle turns on the frame on which it reaches or passes the limit.
    if (std::abs(slider.value()) >= static_cast<float>(_maxAngle)) {
        _angleStep = -_angleStep;
    }
    UpdateMultiplierValue();
    // The previous value starts at 0, which no band yields, so the first active frame reports its
    // multiplier if a handler is subscribed.
    if (_multiplierValue != _prevMultiplierValue && !OnMultiplierValueChanged.Empty()) {
        OnMultiplierValueChanged.Raise(_multiplierValue);
    }
    _prevMultiplierValue = _multiplierValue;
}

void MultiplierIndicator_Slider::UpdateSliderValue() {
    engine::Slider& slider = Templates::Required(_angleSlider, kTypeName, "_angleSlider");
    slider.SetValue(slider.value() + static_cast<float>(_angleStep));
}

void MultiplierIndicator_Slider::UpdateMultiplierValue() {
    _multiplierValue =
        MultiplierOf(Templates::Required(_angleSlider, kTypeName, "_angleSlider").value());
}
