/*
 * Pushes a whole number, signed by a flag that ChangeDirection flips, into the slider on the
 * component's own object; OnCreate looks that slider up, so it has to run before the first
 * SetValue.
 */
#include "finish/directional_indicator_slider.hpp"

#include "core/required.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/ui/slider.hpp"
#include "engine/world/game_object.hpp"

void DirectionalIndicator_Slider::Reflect(engine::TypeBuilder<DirectionalIndicator_Slider>& type) {
    type.Field<&DirectionalIndicator_Slider::toIncrease>("toIncrease")
        .Method<&DirectionalIndicator_Slider::ChangeDirection>("ChangeDirection");
}

void DirectionalIndicator_Slider::OnCreate() {
    slider = gameObject().GetComponent<engine::Slider>();
}

void DirectionalIndicator_Slider::SetValue(std::int32_t value) {
    // With the flag off, 30 reaches the slider as -30.
    const auto amount = static_cast<float>(toIncrease ? value : -value);
    Templates::Required(slider, kTypeName, "slider").SetValue(amount);
}
