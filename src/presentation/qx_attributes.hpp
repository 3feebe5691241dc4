#pragma once

#include <string>

#include "engine/reflection/property_attribute.hpp"

// Hides the field it marks in the inspector while the boolean field named ConditionalSourceField
// holds HideWhenEqualToValue.
class QxBoolHideAttribute : public engine::PropertyAttribute {
public:
    std::string ConditionalSourceField;
    bool HideWhenEqualToValue = false;

    QxBoolHideAttribute(std::string conditionalSourceField, bool hideWhenEqualToValue)
        : ConditionalSourceField(std::move(conditionalSourceField)),
          HideWhenEqualToValue(hideWhenEqualToValue) {}
};

// Shows the field it marks in the inspector without letting it be changed.
class QxReadOnlyAttribute : public engine::PropertyAttribute {
public:
    QxReadOnlyAttribute() = default;
};
