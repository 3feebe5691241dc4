/*
 * Edits the written JSON of objects in place: each component's type is looked up in the registry,
 * and the attributes on that type's fields decide what is erased or listed. A component whose type
 * is not registered stays as it was written. Hiding is tested before read-only, so a hidden field
 * is not listed as read-only too.
 */
#include "app/game/inspector_attributes.hpp"

#include "engine/reflection/reflection.hpp"
#include "presentation/qx_attributes.hpp"

namespace app {

namespace {

// Whether the boolean field that the attribute names holds the value that hides the field.
bool Hidden(const QxBoolHideAttribute& hide, const engine::Json& fields) {
    // A source field that is missing or not a boolean hides nothing.
    auto source = fields.find(hide.ConditionalSourceField);
    return source != fields.end() && source->is_boolean() &&
           source->get<bool>() == hide.HideWhenEqualToValue;
}

void ApplyToComponent(const engine::TypeInfo& type, engine::Json& component) {
    engine::Json& fields = component["fields"];
    engine::Json readOnly = engine::Json::array();
    // Conditions read the fields as written, before any is left out.
    const engine::Json written = fields;
    for (const engine::FieldInfo& field : type.fields()) {
        // With HideWhenEqualToValue false, a source of false erases this field; a source of true
        // keeps it, and it may then be listed as read-only.
        if (const auto* hide = field.FindAttribute<QxBoolHideAttribute>();
            hide != nullptr && Hidden(*hide, written)) {
            fields.erase(field.name);
        } else if (field.FindAttribute<QxReadOnlyAttribute>() != nullptr) {
            readOnly.push_back(field.name);
        }
    }
    if (!readOnly.empty()) {
        component["readOnly"] = std::move(readOnly);
    }
}

}  // namespace

void ApplyInspectorAttributes(const engine::TypeRegistry& registry, engine::Json& objects) {
    for (engine::Json& object : objects) {
        for (engine::Json& component : object["components"]) {
            const engine::TypeInfo* type = registry.Find(component["type"].get<std::string>());
            if (type != nullptr) {
                ApplyToComponent(*type, component);
            }
        }
    }
}

}  // namespace app
