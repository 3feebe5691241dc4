#pragma once

#include "engine/base/math.hpp"
#include "engine/world/component.hpp"
#include "engine/world/object.hpp"

namespace engine {
class RectTransform;
class Slider;
template <class T>
class TypeBuilder;
}  // namespace engine

// Turns an arrow about its z axis to follow a slider: at the slider's maximum the arrow stands at
// step degrees, optionally smoothed.
class DirectionalIndicator_Arc : public engine::Component {
public:
    ENGINE_TYPE_NAME("DirectionalIndicator_Arc")

    engine::Ref<engine::Slider> rollBar;
    engine::Ref<engine::RectTransform> pinContainer;
    float step = 0;
    float smoothStep = 0;

    static void Reflect(engine::TypeBuilder<DirectionalIndicator_Arc>& type);

    void OnUpdate() override;

private:
    void RotateArrow(float amount);

    float smoothedAmount = 0;
    engine::Vec3 resultRotation{};
};
