/*
 * Passes starting, stopping and reading of the multiplier count on to the slider it refers to, and
 * keeps no running state of its own.
 */
#include "finish/rewarded_multiplier_indicator.hpp"

#include "core/required.hpp"
#include "engine/reflection/reflection.hpp"

namespace Templates::UI::RewardMultiplier {

void RewardedMultiplierIndicator::Reflect(engine::TypeBuilder<RewardedMultiplierIndicator>& type) {
    type.Field<&RewardedMultiplierIndicator::indicatorSlider>("indicatorSlider");
}

void RewardedMultiplierIndicator::StartCount(engine::Callback<std::int32_t> onMultiplierChanged) {
    MultiplierIndicator_Slider& slider = Required(indicatorSlider, kTypeName, "indicatorSlider");
    slider.StartCount();
    // The slider is already started when the callback joins its listeners, so a value it announced
    // during StartCount would not reach this callback.
    slider.OnMultiplierValueChanged.Add(std::move(onMultiplierChanged));
}

void RewardedMultiplierIndicator::StopCount() {
    Required(indicatorSlider, kTypeName, "indicatorSlider").StopCount();
}

std::int32_t RewardedMultiplierIndicator::CurrentMultiplier() const {
    return Required(indicatorSlider, kTypeName, "indicatorSlider").CurrentMultiplier();
}

}  // namespace Templates::UI::RewardMultiplier
