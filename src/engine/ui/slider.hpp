#pragma once

#include "engine/base/callback_list.hpp"
#include "engine/world/component.hpp"
#include "engine/world/object.hpp"

namespace engine {

template <class T>
class TypeBuilder;

class RectTransform;

// A value within a range, shown by a fill rectangle that spans the value's share of the range
// from the left. With wholeNumbers the value is rounded to an integer.
class Slider : public Component {
public:
    ENGINE_TYPE_NAME("Slider")
    static void Reflect(TypeBuilder<Slider>& type);

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    CallbackList<float> onValueChanged;
    Ref<RectTransform> fillRect;

    // The value as the current range and rounding allow, so a range changed after the value was
    // set still holds it.
    float value() const { return Constrain(value_); }
    // Keeps the value within the range and raises onValueChanged when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as authored: content may give it before the range, so it is kept as given and
    // the range applies when it is read.
    void SetAuthoredValue(float value) { value_ = value; }
    // The value's share of the range, 0..1; 0 for an empty range.
    float normalizedValue() const;

    void OnEnable() override { UpdateFill(); }

private:
    float Constrain(float value) const;
    void UpdateFill();

    float value_ = 0;
};

}  // namespace engine
