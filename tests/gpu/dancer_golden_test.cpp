#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/graphics/camera.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderer.hpp"
#include "engine/world/game_object.hpp"
#include "gameplay/dancer.hpp"
#include "support/golden.hpp"
#include "support/test_world.hpp"

namespace {

using engine::BuiltInMesh;
using engine::Color;
using engine::Vec3;

struct DancerCase {
    const char* name;
    bool faded;
    bool castShadows;          // the renderers' switch
    bool shadowPassWhenFaded;  // the material's pass left on after the fade
    bool blobShadows = false;  // the renderer's discs in place of the shadow map
};

// Names the case in the test's name and messages.
void PrintTo(const DancerCase& value, std::ostream* out) {
    *out << value.name;
}

// Faded dancers lose their shadow through their material; a renderer that casts no shadow loses it
// whatever its material; the renderer follows the pass switch, not the transparency.
const DancerCase kDancerCases[] = {
    {"dancer_opaque_shadow", false, true, false},
    {"dancer_opaque_no_shadow", false, false, false},
    {"dancer_faded", true, true, false},
    {"dancer_faded_shadow_pass_on", true, true, true},
    {"dancer_blob_shadow", false, true, false, true},
};

// A dancer built like the game's, of the engine's shapes with the standard lit shader, standing
// on a floor and seen from above and in front as the board camera sees it.
class DancerPicture : public testing_support::TestWorld,
                      public ::testing::WithParamInterface<DancerCase> {
protected:
    engine::MeshRenderer& Part(const char* name, engine::Transform* parent, BuiltInMesh mesh,
                               Vec3 position, Vec3 scale, Color color) {
        auto& object = world.CreateObject(name);
        object.transform().SetParent(parent, false);
        object.transform().SetLocalPosition(position);
        object.transform().SetLocalScale(scale);
        auto& renderer = object.AddComponent<engine::MeshRenderer>();
        renderer.SetBuiltInMesh(mesh);
        auto material = std::make_shared<engine::Material>(engine::Shaders::StandardLit);
        material->SetColor(color);
        renderer.SetSharedMaterial(std::move(material));
        return renderer;
    }

    void Build(const DancerCase& dancer) {
        auto& camera = world.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.transform().SetPosition({0, 2.4f, -2.4f});
        camera.transform().SetLocalEulerAngles({32, 0, 0});
        camera.AddComponent<engine::Camera>().backgroundColor = {0.1f, 0.08f, 0.16f, 1};

        Part("Floor", nullptr, BuiltInMesh::Plane, {0, 0, 0}, {0.3f, 1, 0.3f},
             {0.55f, 0.6f, 0.7f, 1});
        auto& body = world.CreateObject("Dancer").transform();
        const Color skin{0.96f, 0.78f, 0.62f, 1};
        const Color shirt{1.0f, 0.55f, 0.1f, 1};
        const Color hat{0.1f, 0.1f, 0.12f, 1};
        std::vector<engine::MeshRenderer*> parts = {
            &Part("Head", &body, BuiltInMesh::Sphere, {0, 1.5f, 0}, {0.5f, 0.5f, 0.5f}, skin),
            &Part("Torso", &body, BuiltInMesh::Capsule, {0, 0.88f, 0}, {0.62f, 0.36f, 0.52f},
                  shirt),
            &Part("Brim", &body, BuiltInMesh::Cylinder, {0, 1.72f, 0}, {0.66f, 0.03f, 0.66f}, hat),
            &Part("Crown", &body, BuiltInMesh::Cylinder, {0, 1.95f, 0}, {0.4f, 0.22f, 0.4f}, hat),
            &Part("LegL", &body, BuiltInMesh::Capsule, {-0.15f, 0.3f, 0}, {0.18f, 0.25f, 0.18f},
                  hat),
            &Part("LegR", &body, BuiltInMesh::Capsule, {0.15f, 0.3f, 0}, {0.18f, 0.25f, 0.18f},
                  hat),
        };
        for (engine::MeshRenderer* part : parts) {
            part->castShadows = dancer.castShadows;
            if (dancer.faded) {
                Fade(part->material(), dancer.shadowPassWhenFaded);
            }
        }
    }

    // What a dancer does to its materials while another dancer is dragged.
    static void Fade(engine::Material& material, bool keepShadowPass) {
        Color color = material.color();
        color.a = Dancer::kFadedAlpha;
        material.SetColor(color);
        material.SetFloat("_Surface", 1);
        Dancer::SetupMaterialBlendMode(&material);
        if (keepShadowPass) {
            material.SetShaderPassEnabled("ShadowCaster", true);
        }
    }
};

TEST_P(DancerPicture, LooksAsItsMaterialsAndShadowSwitchesSay) {
    const DancerCase& dancer = GetParam();
    LoadBuiltScene("Dancer", [&](engine::Scene&) { Build(dancer); });
    Frames(1);
    EXPECT_MATCHES_GOLDEN(world, dancer.name, 128, 128, {.blobShadows = dancer.blobShadows});
}

INSTANTIATE_TEST_SUITE_P(Golden, DancerPicture, ::testing::ValuesIn(kDancerCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
