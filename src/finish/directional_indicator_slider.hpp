#pragma once

#include <cstdint>

#include "engine/world/component.hpp"
#include "engine/world/object.hpp"

namespace engine {
class Slider;
template <class T>
class TypeBuilder;
}  // namespace engine

// Sets the slider of its own object from whole numbers, with a sign that can be turned round;
// animation events or other wiring of the scene drive it.
class DirectionalIndicator_Slider : public engine::Component {
public:
    ENGINE_TYPE_NAME("DirectionalIndicator_Slider")

    bool toIncrease = true;

    void SetValue(std::int32_t value);
    void ChangeDirection() { toIncrease = !toIncrease; }

    static void Reflect(engine::TypeBuilder<DirectionalIndicator_Slider>& type);

    void OnCreate() override;

private:
    engine::Ref<engine::Slider> slider;
};
