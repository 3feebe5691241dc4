/*
 * Registers the gameplay types in a fresh registry and compares them with a table of names, kinds
 * and field names. Content refers to types and fields by these strings, so a rename in the code
 * shows up here as a failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflection/reflection.hpp"
#include "gameplay/dancer.hpp"
#include "gameplay/grid_settings.hpp"
#include "gameplay/register.hpp"

namespace {

struct RegisteredType {
    const char* name;
    engine::TypeKind kind;
    std::vector<std::string> fields;
};

// Keeps the order in which the type lists its fields, so the comparison below also fails on a
// reordered, extra or missing field.
std::vector<std::string> FieldNames(const engine::TypeInfo& type) {
    std::vector<std::string> names;
    for (const engine::FieldInfo& field : type.fields()) {
        names.push_back(field.name);
    }
    return names;
}

TEST(GameplayTypes, RegisterUnderTheirContentNamesWithTheirEditorFields) {
    engine::TypeRegistry registry;
    RegisterGameplayTypes(registry);
    // An empty list, as for DanceFloor, demands that the type has no fields. Registered types that
    // are absent from this table are not looked at.
    const std::vector<RegisteredType> expected = {
        {"GridSettings",
         engine::TypeKind::Asset,
         {"Height", "Width", "XDistanceBtwnCells", "ZDistanceBtwnCells"}},
        {"GridPlacer", engine::TypeKind::Component, {"_gridSettings", "_cells"}},
        {"Platform", engine::TypeKind::Component, {"_renderer", "_mergeEffect"}},
        {"DanceFloor", engine::TypeKind::Component, {}},
        {"Dancer", engine::TypeKind::Component, {"danceType", "_animator", "_renderers"}},
        {"MergePlayer", engine::TypeKind::Component, {"_platformsList"}},
        {"BoardCamera",
         engine::TypeKind::Component,
         {"board", "margin", "height", "topInset", "bottomInset"}},
        {"DragHint", engine::TypeKind::Component, {"hand", "tip", "from", "to", "period"}},
    };
    for (const RegisteredType& type : expected) {
        const engine::TypeInfo* info = registry.Find(type.name);
        ASSERT_NE(info, nullptr) << type.name;
        EXPECT_EQ(info->kind(), type.kind) << type.name;
        EXPECT_EQ(FieldNames(*info), type.fields) << type.name;
    }
    // Lookup by C++ type and by name must lead to the same entry.
    EXPECT_EQ(registry.Find<GridSettings>(), registry.Find("GridSettings"));
    EXPECT_TRUE(registry.Find<Dancer>()->IsA<engine::Component>());
}

}  // namespace
