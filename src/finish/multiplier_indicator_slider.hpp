#pragma once

#include <cstdint>

#include "engine/base/callback_list.hpp"
#include "engine/world/component.hpp"
#include "engine/world/object.hpp"

namespace engine {
class Slider;
template <class T>
class TypeBuilder;
}  // namespace engine

// The needle of the reward multiplier: while active it swings a slider to and fro by a fixed step
// a frame and tells each new multiplier under it.
class MultiplierIndicator_Slider : public engine::Component {
public:
    ENGINE_TYPE_NAME("MultiplierIndicator_Slider")

    std::int32_t _maxAngle = 0;
    std::int32_t _angleStep = 0;
    engine::Ref<engine::Slider> _angleSlider;
    engine::CallbackList<std::int32_t> OnMultiplierValueChanged;

    void StartCount() { _isActive = true; }
    void StopCount() { _isActive = false; }
    bool IsActive() const { return _isActive; }
    std::int32_t MultiplierValue() const { return _multiplierValue; }
    // The multiplier of the slider's value now, whether or not the needle has moved yet.
    std::int32_t CurrentMultiplier() const;

    // The multiplier of a needle angle: x5 in the middle, x4, x3, then x2 at the ends; a value on a
    // boundary belongs to the band nearer the middle.
    static std::int32_t MultiplierOf(float angle);

    static void Reflect(engine::TypeBuilder<MultiplierIndicator_Slider>& type);

    void OnUpdate() override;

private:
    void UpdateSliderValue();
    void UpdateMultiplierValue();

    bool _isActive = false;
    std::int32_t _multiplierValue = 1;
    std::int32_t _prevMultiplierValue = 0;
};
