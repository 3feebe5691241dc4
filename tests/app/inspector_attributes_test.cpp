/*
 * Checks that attributes attached to reflected fields shape the JSON shown for a scene. The
 * fixture registers a component whose fields carry a hiding and a read-only attribute and places
 * one in a scene. Inspect writes that scene as JSON, applies the attributes to it and picks out
 * the component, so tests change the live component and inspect again.
 */
#include "app/game/inspector_attributes.hpp"

#include <gtest/gtest.h>

#include "engine/content/content_write.hpp"
#include "engine/reflection/reflection.hpp"
#include "presentation/qx_attributes.hpp"
#include "support/test_world.hpp"

namespace {

// Settings of the kind the publisher kit marks: a switch, a value shown only while the switch is
// on, and a value shown read-only.
class KitSettings : public engine::Component {
public:
    ENGINE_TYPE_NAME("Tests.KitSettings")
    bool useCustomKey = false;
    std::string customKey = "abc";
    int version = 3;

    // Order matters: an attribute goes to the field named just before it, so moving a line would
    // mark another field.
    static void Reflect(engine::TypeBuilder<KitSettings>& type) {
        type.Field<&KitSettings::useCustomKey>("useCustomKey")
            .Field<&KitSettings::customKey>("customKey")
            .Attribute(std::make_shared<QxBoolHideAttribute>("useCustomKey", false))
            .Field<&KitSettings::version>("version")
            .Attribute(std::make_shared<QxReadOnlyAttribute>());
    }
};

class InspectorAttributes : public testing_support::TestWorld {
protected:
    InspectorAttributes() {
        registry.Component<KitSettings>();
        LoadBuiltScene("Kit", [this](engine::Scene&) {
            settings = &world.CreateObject("Kit").AddComponent<KitSettings>();
        });
    }

    // Writes the scene afresh on each call, so a change to settings shows in the next result. If
    // the component is not found the answer is a null JSON value.
    engine::Json Inspect() {
        engine::Json objects =
            engine::ContentWriter(registry, nullptr).WriteScene(world.activeScene());
        app::ApplyInspectorAttributes(registry, objects);
        for (const engine::Json& component : objects[0]["components"]) {
            if (component["type"] == "Tests.KitSettings") {
                return component;
            }
        }
        return nullptr;
    }

    engine::TypeRegistry registry;
    KitSettings* settings = nullptr;
};

TEST_F(InspectorAttributes, AFieldIsHiddenWhileItsConditionHoldsAndReadOnlyFieldsAreListed) {
    engine::Json component = Inspect();
    // The switch starts false, which equals the value that hides the key, so the field is left out
    // entirely.
    EXPECT_FALSE(component["fields"].contains("customKey"));
    EXPECT_EQ(component["fields"]["version"], 3) << "a read-only field is still shown";
    EXPECT_EQ(component["readOnly"], engine::Json::array({"version"}));

    // Now the switch differs from the hiding value, and the key returns with its text.
    settings->useCustomKey = true;
    component = Inspect();
    EXPECT_EQ(component["fields"]["customKey"], "abc");
}

TEST_F(InspectorAttributes, AttributesBelongToTheFieldDeclaredBeforeThem) {
    const engine::TypeInfo* type = registry.Find<KitSettings>();
    ASSERT_NE(type, nullptr);
    // FindField is dereferenced unchecked, so renaming a reflected field crashes here rather than
    // failing neatly.
    const auto* hide = type->FindField("customKey")->FindAttribute<QxBoolHideAttribute>();
    ASSERT_NE(hide, nullptr);
    EXPECT_EQ(hide->ConditionalSourceField, "useCustomKey");
    EXPECT_FALSE(hide->HideWhenEqualToValue);
    // The switch is only named by the hiding attribute and carries none itself.
    EXPECT_EQ(type->FindField("useCustomKey")->attributes.size(), 0U);
    EXPECT_NE(type->FindField("version")->FindAttribute<QxReadOnlyAttribute>(), nullptr);
}

}  // namespace
