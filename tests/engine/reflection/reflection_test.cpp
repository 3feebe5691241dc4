/*
 * Tests for a registry that describes C++ types by name, kind, fields, methods and base types.
 * Each test fills a fresh registry through RegisterTestTypes, then looks types up by name or by
 * template argument and follows the returned pointer, so no state passes from one test to the
 * next.
 */
#include "engine/reflection/reflection.hpp"

#include <gtest/gtest.h>

#include "engine/base/errors.hpp"
#include "engine/content/content_types.hpp"

namespace {

using content_test::Dancer;
using content_test::Platform;

TEST(TypeRegistry, RegistersComponentsWithTheirReflectedFieldsAndMethods) {
    engine::TypeRegistry registry;
    content_test::RegisterTestTypes(registry);

    const engine::TypeInfo* platform = registry.Find("Platform");
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(platform->kind(), engine::TypeKind::Component);
    EXPECT_NE(platform->FindField("_dancer"), nullptr) << "private fields register from Reflect";
    EXPECT_EQ(platform->FindField("dancer"), nullptr);
    EXPECT_EQ(registry.Find<Dancer>()->FindMethod("Clap")->name, "Clap");
    EXPECT_EQ(registry.Find("GridSettings")->kind(), engine::TypeKind::Asset);
    EXPECT_EQ(registry.Find("Step")->kind(), engine::TypeKind::Record);
    EXPECT_TRUE(registry.Find("Transform")->isTransform()) << "every registry knows Transform";
    EXPECT_TRUE(registry.Find("RectTransform")->isTransform());
}

TEST(TypeRegistry, RegisteringTwiceKeepsOneTypeAndANameClashIsAnError) {
    engine::TypeRegistry registry;
    content_test::RegisterTestTypes(registry);
    // Registering the same types under the same names again is accepted and must not append their
    // fields a second time: Platform keeps 13, not 26.
    content_test::RegisterTestTypes(registry);
    EXPECT_EQ(registry.Find<Platform>()->fields().size(), 13U);
    EXPECT_THROW(registry.Record<content_test::Grid>("Grid"), engine::ArgumentError);
    // Step already has a name, so a second one is refused; the next line tries the reverse, a
    // taken name for a new type.
    EXPECT_THROW(registry.Record<content_test::Step>("Other"), engine::ArgumentError);
    EXPECT_THROW(registry.Asset<int>("GridSettings"), engine::ArgumentError);
}

TEST(TypeRegistry, KnowsWhichComponentTypesAreAlsoOtherTypes) {
    engine::TypeRegistry registry;
    content_test::RegisterTestTypes(registry);
    const engine::TypeInfo& box = *registry.Find("RectTransform");
    EXPECT_TRUE(box.IsA<engine::Transform>());
    EXPECT_TRUE(box.IsA(*registry.Find("Transform")));
    EXPECT_FALSE(box.IsA<Dancer>());
    // The relation runs one way: a RectTransform is a Transform, not the reverse.
    EXPECT_FALSE(registry.Find("Transform")->IsA(box));
}

}  // namespace
