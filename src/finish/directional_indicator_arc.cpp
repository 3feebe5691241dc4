/*
 * Each frame turns the slider's value into a z rotation of pinContainer, easing towards it when
 * smoothStep is not zero. Without a slider the rotation stays as it was.
 */
#include "finish/directional_indicator_arc.hpp"

#include <algorithm>

#include "core/required.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/world/world.hpp"

void DirectionalIndicator_Arc::Reflect(engine::TypeBuilder<DirectionalIndicator_Arc>& type) {
    type.Field<&DirectionalIndicator_Arc::rollBar>("rollBar")
        .Field<&DirectionalIndicator_Arc::pinContainer>("pinContainer")
        .Field<&DirectionalIndicator_Arc::step>("step")
        .Field<&DirectionalIndicator_Arc::smoothStep>("smoothStep");
}

void DirectionalIndicator_Arc::OnUpdate() {
    if (engine::Slider* slider = rollBar.Get()) {
        RotateArrow(slider->value());
    }
}

void DirectionalIndicator_Arc::RotateArrow(float amount) {
    if (smoothStep != 0) {
        // With a fixed step of 0.02 and smoothStep 5 the factor is 0.1, so going from 0 towards 10
        // gives 1, then 1.9. The upper clamp prevents overshoot.
        const float factor = std::clamp(world().time().fixedDeltaTime() * smoothStep, 0.0f, 1.0f);
        amount = smoothedAmount + (amount - smoothedAmount) * factor;
    }
    // Stored even without smoothing, so that switching it on later eases from the current value.
    smoothedAmount = amount;
    // A slider without a range leaves the arrow upright rather than at an angle of no number.
    const float maximum = rollBar->maxValue;
    // A value of 5 with maximum 10 and step 90 gives 45; the slider's minimum plays no part.
    resultRotation.z = maximum != 0 ? amount / maximum * step : 0;
    Templates::Required(pinContainer, kTypeName, "pinContainer")
        .SetLocalEulerAngles(resultRotation);
}
