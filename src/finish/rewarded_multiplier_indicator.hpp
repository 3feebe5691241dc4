#pragma once

#include <cstdint>

#include "engine/base/callback.hpp"
#include "engine/world/component.hpp"
#include "engine/world/object.hpp"
#include "finish/multiplier_indicator_slider.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::UI::RewardMultiplier {

// The multiplier panel's handle on its needle.
class RewardedMultiplierIndicator : public engine::Component {
public:
    ENGINE_TYPE_NAME("Templates.UI.RewardMultiplier.RewardedMultiplierIndicator")

    engine::Ref<MultiplierIndicator_Slider> indicatorSlider;

    // Sets the needle going and adds the callback to the ones told each new multiplier.
    void StartCount(engine::Callback<std::int32_t> onMultiplierChanged);
    void StopCount();
    // The multiplier of the band the needle stands in now.
    std::int32_t CurrentMultiplier() const;

    static void Reflect(engine::TypeBuilder<RewardedMultiplierIndicator>& type);
};

}  // namespace Templates::UI::RewardMultiplier
