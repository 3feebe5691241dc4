/*
 * The first tests drive a material alone: its shader declares the starting properties, and setters
 * then add or change numbers, colours, keywords, tags, passes and the queue by name. The later
 * ones put one shared material on two renderers and follow what happens when a renderer is asked
 * for its own. That request makes a private copy on first use, which stays until another shared
 * material is set. Reading the active material makes no copy, so the tests can look at a renderer
 * without changing it.
 */
#include <gtest/gtest.h>

#include "engine/base/errors.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderer.hpp"
#include "support/counting_allocator.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Color;
using engine::Material;
using engine::MeshRenderer;
namespace Shaders = engine::Shaders;

TEST(Material, LitShaderStartsOpaqueWithItsSurfaceProperties) {
    Material lit(Shaders::StandardLit, "Body");
    struct Expected {
        const char* property;
        float value;
    };
    // Each row is a property the lit shader has to declare, with the value it holds before
    // anything is set.
    for (const Expected& e :
         {Expected{"_Surface", 0}, Expected{"_Blend", 0}, Expected{"_AlphaClip", 0},
          Expected{"_QueueOffset", 0}, Expected{"_SrcBlend", 1}, Expected{"_DstBlend", 0},
          Expected{"_ZWrite", 1}}) {
        SCOPED_TRACE(e.property);
        // Checked first and fatally, because reading a property the material lacks throws.
        ASSERT_TRUE(lit.HasProperty(e.property));
        EXPECT_EQ(lit.GetFloat(e.property), e.value);
    }
    EXPECT_EQ(lit.color(), Color::White());
    EXPECT_EQ(lit.renderQueue(), 2000);
    EXPECT_EQ(lit.GetTag("RenderType"), "Opaque");
    EXPECT_TRUE(lit.GetShaderPassEnabled("ShadowCaster"));
    // The unlit shader does not declare this property, so the answer depends on the shader and is
    // not the same for every material.
    EXPECT_FALSE(Material(Shaders::Unlit).HasProperty("_Surface"));
}

TEST(Material, NumbersReadBackAsEitherKindAndWrongReadsAreArgumentErrors) {
    Material material(Shaders::StandardLit, "Body");
    material.SetFloat("_Surface", 1);
    material.SetInt("_SrcBlend", 5);
    // Reading this as an integer drops the fraction towards zero and gives -2, where rounding down
    // would give -3.
    material.SetFloat("_QueueOffset", -2.7f);
    EXPECT_EQ(material.GetInt("_Surface"), 1);
    EXPECT_EQ(material.GetFloat("_SrcBlend"), 5.0f);
    EXPECT_EQ(material.GetInt("_QueueOffset"), -2);

    EXPECT_FALSE(material.HasProperty("_Glow"));
    // Setting a name the shader never declared creates the property, so a misspelt name is not
    // reported here but only when the right one is read.
    material.SetColor("_Glow", Color::Red());
    EXPECT_TRUE(material.HasProperty("_Glow"));
    EXPECT_EQ(material.GetColor("_Glow"), Color::Red());

    EXPECT_THROW(material.GetFloat("_Missing"), engine::ArgumentError);
    // Integers and floats convert into each other, but colours and numbers do not: a colour read
    // as a number and a number read as a colour both throw.
    EXPECT_THROW(material.GetFloat("_Glow"), engine::ArgumentError);
    EXPECT_THROW(material.GetColor("_ZWrite"), engine::ArgumentError);
    // Caught by hand because the message matters too: it has to name both the material and the
    // property.
    try {
        material.GetInt("_Missing");
        FAIL() << "no error";
    } catch (const engine::ArgumentError& error) {
        EXPECT_NE(std::string(error.what()).find("Body"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("_Missing"), std::string::npos);
    }
}

TEST(Material, KeywordsTagsPassesAndQueueAreSwitchedByName) {
    Material material;
    material.EnableKeyword("_ALPHATEST_ON");
    // Keywords act as a set. The second enable adds nothing, and disabling one that was never on
    // is allowed, so a single keyword is left at the count below.
    material.EnableKeyword("_ALPHATEST_ON");
    material.EnableKeyword("_ALPHAPREMULTIPLY_ON");
    material.DisableKeyword("_ALPHAPREMULTIPLY_ON");
    material.DisableKeyword("_NEVER_ON");
    EXPECT_TRUE(material.IsKeywordEnabled("_ALPHATEST_ON"));
    EXPECT_FALSE(material.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
    EXPECT_EQ(material.keywords().size(), 1u);

    material.SetOverrideTag("RenderType", "Transparent");
    EXPECT_EQ(material.GetTag("RenderType"), "Transparent");
    // An empty value takes the override away, and the tag falls back to the shader's own.
    material.SetOverrideTag("RenderType", "");
    EXPECT_EQ(material.GetTag("RenderType"), "Opaque");
    // The second argument is the answer for a tag that neither the shader nor an override
    // supplies.
    EXPECT_EQ(material.GetTag("Queue", "Geometry"), "Geometry");

    // Passes count as enabled until switched off by name, and switching one off leaves the others
    // alone.
    material.SetShaderPassEnabled("ShadowCaster", false);
    EXPECT_FALSE(material.GetShaderPassEnabled("ShadowCaster"));
    EXPECT_TRUE(material.GetShaderPassEnabled("Forward"));
    material.SetShaderPassEnabled("ShadowCaster", true);
    EXPECT_TRUE(material.GetShaderPassEnabled("ShadowCaster"));

    material.SetRenderQueue(3000);
    EXPECT_EQ(material.renderQueue(), 3000);
}

TEST(Material, ChangingShaderKeepsSetValuesAndAddsTheNewDeclarations) {
    Material material(Shaders::Unlit);
    material.SetColor(Color::Blue());
    // Unlike the colour, a queue set by hand does not outlive a change of shader: 3000 goes back
    // to the lit shader's 2000.
    material.SetRenderQueue(3000);
    material.SetShader(Shaders::StandardLit);
    EXPECT_EQ(material.color(), Color::Blue());
    EXPECT_TRUE(material.HasProperty("_Surface"));
    EXPECT_EQ(material.renderQueue(), 2000);
    // Setting the shader to the material's own shader name must read a live name.
    material.SetShader(material.shader());
    EXPECT_EQ(material.shader(), Shaders::StandardLit);
}

// Two renderers start out on the same material, so a change that leaks out of one shows up in the
// other. Members are initialised in the order written, after the base class that provides the
// world they use.
class Renderers : public testing_support::TestWorld {
protected:
    std::shared_ptr<Material> shared = std::make_shared<Material>(Shaders::StandardLit, "Dancer");
    MeshRenderer& a = world.CreateObject("A").AddComponent<MeshRenderer>();
    MeshRenderer& b = world.CreateObject("B").AddComponent<MeshRenderer>();

    void SetUp() override {
        a.SetSharedMaterial(shared);
        b.SetSharedMaterial(shared);
    }
};

TEST_F(Renderers, OwnMaterialChangesStayWithTheirRenderer) {
    EXPECT_FALSE(a.hasOwnMaterial());
    // Asking for the active material hands out the shared one and must not create an instance.
    EXPECT_EQ(a.activeMaterial(), shared.get());

    // This first call switches the renderer to its own instance. Later calls return the same
    // object, so the reference stays good for the checks below.
    Material& own = a.material();
    own.SetColor(Color{1, 1, 1, 0.5f});
    own.SetFloat("_Surface", 1);
    own.EnableKeyword("_ALPHAPREMULTIPLY_ON");
    own.SetShaderPassEnabled("ShadowCaster", false);

    EXPECT_TRUE(a.hasOwnMaterial());
    EXPECT_EQ(&a.material(), &own);
    EXPECT_EQ(a.activeMaterial(), &own);
    EXPECT_EQ(own.shader(), Shaders::StandardLit);
    // The cast gives both entries one type, which the braced list needs. The shared material is
    // checked directly and through the other renderer.
    for (const Material* untouched :
         {static_cast<const Material*>(shared.get()), b.activeMaterial()}) {
        EXPECT_EQ(untouched->color(), Color::White());
        EXPECT_EQ(untouched->GetFloat("_Surface"), 0.0f);
        EXPECT_FALSE(untouched->IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
        EXPECT_TRUE(untouched->GetShaderPassEnabled("ShadowCaster"));
    }
}

// The copy is taken at the first request: it sees the green set before it and not the red set
// after. The second renderer asks later and so gets red.
TEST_F(Renderers, OwnMaterialCopiesTheSharedOneAsItIsThen) {
    shared->SetColor(Color::Green());
    EXPECT_EQ(a.material().color(), Color::Green());
    shared->SetColor(Color::Red());
    EXPECT_EQ(a.material().color(), Color::Green());
    EXPECT_EQ(b.material().color(), Color::Red());
}

// The red instance is dropped along with its changes, and the next request copies the new
// material.
TEST_F(Renderers, NewSharedMaterialReplacesTheOwnInstance) {
    a.material().SetColor(Color::Red());
    auto other = std::make_shared<Material>(Shaders::Unlit, "Floor");
    a.SetSharedMaterial(other);
    EXPECT_FALSE(a.hasOwnMaterial());
    EXPECT_EQ(a.activeMaterial(), other.get());
    EXPECT_EQ(a.material().shader(), Shaders::Unlit);
}

// A dancer's first fade in play takes its renderer's instance and switches it to transparent
// and back; the instance was made ready with the shared material.
TEST_F(Renderers, FirstOwnMaterialAndBlendSwitchesAllocateNothing) {
    // Counting starts after SetUp has assigned the shared material, so whatever that assignment
    // allocated is left out.
    testing_support::AllocationCounter counter;
    // Ending on a transparent round leaves the state that the checks after the loop expect.
    for (bool transparent : {true, false, true}) {
        Material& own = a.material();
        own.SetColor(Color{1, 1, 1, transparent ? 0.5f : 1.0f});
        own.SetFloat("_Surface", transparent ? 1.0f : 0.0f);
        // The longer tag has 17 characters, more than the 15 that libstdc++ keeps inside a string,
        // so it also tests that room was reserved beforehand.
        own.SetOverrideTag("RenderType", transparent ? "TransparentCutout" : "Opaque");
        own.SetShaderPassEnabled("ShadowCaster", !transparent);
        if (transparent) {
            own.EnableKeyword("_ALPHAPREMULTIPLY_ON");
        } else {
            own.DisableKeyword("_ALPHAPREMULTIPLY_ON");
        }
    }
    // Read before the remaining checks, as building the expected keyword list allocates by itself.
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_EQ(a.material().name(), "Dancer (Instance)");
    EXPECT_EQ(a.material().GetTag("RenderType"), "TransparentCutout");
    EXPECT_FALSE(a.material().GetShaderPassEnabled("ShadowCaster"));
    EXPECT_EQ(a.material().keywords(), std::vector<std::string_view>{"_ALPHAPREMULTIPLY_ON"});
    EXPECT_FALSE(b.hasOwnMaterial());
}

TEST_F(Renderers, RendererWithoutSharedMaterialGetsADefaultLitOne) {
    MeshRenderer& bare = world.CreateObject("Bare").AddComponent<MeshRenderer>();
    // This has to precede the first request for an own material, which creates the default one and
    // makes it active.
    EXPECT_EQ(bare.activeMaterial(), nullptr);
    EXPECT_EQ(bare.material().shader(), Shaders::StandardLit);
    EXPECT_TRUE(bare.material().HasProperty("_Surface"));
    EXPECT_EQ(bare.activeMaterial(), &bare.material());
}

}  // namespace
