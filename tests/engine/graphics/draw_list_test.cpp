/*
 * Builds draw lists from small scenes and checks which meshes are drawn, in what order, how they
 * fall into batches and what casts a shadow. Add places a mesh in the world, and Reds builds the
 * list and returns the red value of each item, so an expected order reads as a row of numbers.
 * Other tests cover the state derived from a material, the quads made for lines and the discs that
 * can replace the shadow map. Batches are index ranges into the list, so they belong to the latest
 * Build.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/graphics/camera.hpp"
#include "engine/graphics/draw_list.hpp"
#include "engine/graphics/effects_list.hpp"
#include "engine/graphics/line_renderer.hpp"
#include "engine/graphics/renderer.hpp"
#include "engine/world/game_object.hpp"
#include "support/test_world.hpp"

namespace {

using engine::BuiltInMesh;
using engine::Color;
using engine::DrawItem;
using engine::DrawList;
using engine::Material;
using engine::MaterialState;
using engine::Vec3;
namespace lit = engine::lit;

// A camera at the origin looking along +z, and meshes placed in front of it.
class DrawLists : public testing_support::TestWorld {
protected:
    DrawLists() {
        engine::GameObject& object = world.CreateObject("Camera");
        object.SetTag("MainCamera");
        // The world's object owns the camera; this pointer holds as long as no test destroys that
        // object.
        camera = &object.AddComponent<engine::Camera>();
    }

    // The material is copied into a new shared one on each call. Objects that end up in one batch
    // therefore do so because their states are equal, not because they share a material.
    engine::MeshRenderer& Add(const std::string& name, Vec3 position, BuiltInMesh mesh,
                              const Material& material) {
        engine::GameObject& object = world.CreateObject(name);
        object.transform().SetPosition(position);
        auto& renderer = object.AddComponent<engine::MeshRenderer>();
        renderer.SetBuiltInMesh(mesh);
        renderer.SetSharedMaterial(std::make_shared<Material>(material));
        return renderer;
    }

    // The queue alone makes this material count as transparent; no blend factors are set.
    static Material Transparent(Color color = Color::White()) {
        Material material;
        material.SetRenderQueue(lit::kTransparentQueue);
        material.SetColor(color);
        return material;
    }

    static Material Opaque(Color color = Color::White(), int queue = lit::kGeometryQueue) {
        Material material;
        material.SetRenderQueue(queue);
        material.SetColor(color);
        return material;
    }

    // The items' colours' red channel, which the tests use as a label.
    std::vector<float> Reds() {
        // Builds anew on each call, so checks on the list after Reds() see the same build as the
        // returned values.
        list.Build(world, *camera, 1);
        std::vector<float> reds;
        for (const DrawItem& item : list.items()) {
            reds.push_back(item.color.r);
        }
        return reds;
    }

    engine::Camera* camera = nullptr;
    DrawList list;
};

TEST_F(DrawLists, DrawOpaqueByQueueAndFrontToBackThenTransparentBackToFront) {
    Add("far opaque", {0, 0, 9}, BuiltInMesh::Cube, Opaque({0.1f, 0, 0, 1}));
    Add("near transparent", {0, 0, 3}, BuiltInMesh::Cube, Transparent({0.2f, 0, 0, 1}));
    Add("near opaque", {0, 0, 2}, BuiltInMesh::Cube, Opaque({0.3f, 0, 0, 1}));
    Add("far transparent", {0, 0, 8}, BuiltInMesh::Cube, Transparent({0.4f, 0, 0, 1}));
    // Queue 2450 comes after the geometry queue but is still opaque, so this cube is drawn after
    // the other opaque ones although it is the nearest.
    Add("late queue", {0, 0, 1}, BuiltInMesh::Cube, Opaque({0.5f, 0, 0, 1}, 2450));
    // Opaque items come first, at depths 2 and 9, then the later queue, then the transparent ones
    // from depth 8 to depth 3.
    EXPECT_EQ(Reds(), (std::vector<float>{0.3f, 0.1f, 0.5f, 0.4f, 0.2f}));
}

TEST_F(DrawLists, DrawABoardAfterTheTilesOnItThoughItsCentreIsNearer) {
    Add("far tile", {0, 1, 6}, BuiltInMesh::Cube, Opaque({0.1f, 0, 0, 1}));
    Add("board", {0, 0, 4}, BuiltInMesh::Cube, Opaque({0.2f, 0, 0, 1}))
        .transform()
        .SetLocalScale({8, 1, 8});
    Add("near tile", {0, 1, 3}, BuiltInMesh::Cube, Opaque({0.3f, 0, 0, 1}));
    // Scaled by 8, the board reaches from z = 0 to z = 8, past the far tile that ends at 6.5. By
    // centres alone it would come between the tiles, at 4 between 3 and 6; it has to come last.
    EXPECT_EQ(Reds(), (std::vector<float>{0.3f, 0.1f, 0.2f}));
    ASSERT_EQ(list.batches().size(), 1u) << "one mesh and state stay one batch";
}

TEST_F(DrawLists, LeaveOutWhatIsNotDrawn) {
    Add("drawn", {0, 0, 5}, BuiltInMesh::Cube, Opaque({0.1f, 0, 0, 1}));
    Add("disabled", {0, 0, 5}, BuiltInMesh::Cube, Opaque({0.2f, 0, 0, 1})).SetEnabled(false);
    Add("inactive", {0, 0, 5}, BuiltInMesh::Cube, Opaque({0.3f, 0, 0, 1}))
        .gameObject()
        .SetActive(false);
    // No frame runs between Destroy and the build, so the list itself has to pass over an object
    // that is about to go.
    world.Destroy(Add("going", {0, 0, 5}, BuiltInMesh::Cube, Opaque({0.4f, 0, 0, 1})).gameObject());
    Add("no mesh", {0, 0, 5}, BuiltInMesh::Cube, Opaque({0.5f, 0, 0, 1})).mesh = nullptr;
    EXPECT_EQ(Reds(), (std::vector<float>{0.1f}));
}

TEST_F(DrawLists, BatchNeighboursOfOneMeshAndStateWhateverTheirColour) {
    // Each item has a colour of its own, which is stored with the item and so does not split a
    // batch.
    Add("a", {0, 0, 1}, BuiltInMesh::Cube, Opaque({0.1f, 0, 0, 1}));
    Add("b", {0, 0, 2}, BuiltInMesh::Cube, Opaque({0.2f, 1, 0, 1}));
    Add("c", {0, 0, 3}, BuiltInMesh::Sphere, Opaque({0.3f, 0, 0, 1}));
    Add("d", {0, 0, 4}, BuiltInMesh::Sphere, Transparent({0.4f, 0, 0, 0.5f}));
    Add("e", {0, 0, 5}, BuiltInMesh::Sphere, Transparent({0.5f, 0, 0, 0.5f}));
    Add("f", {0, 0, 6}, BuiltInMesh::Cube, Transparent({0.6f, 0, 0, 0.5f}));
    Add("g", {0, 0, 7}, BuiltInMesh::Sphere, Transparent({0.7f, 0, 0, 0.5f}));
    // Transparent ones keep their order from back to front, so only neighbours batch.
    EXPECT_EQ(Reds(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.7f, 0.6f, 0.5f, 0.4f}));
    // The batches are cubes a and b, sphere c, sphere g, cube f, and spheres e and d. c and g
    // share a mesh but not a state, as one is opaque and the other transparent, and f keeps g
    // apart from e and d.
    ASSERT_EQ(list.batches().size(), 5u);
    EXPECT_EQ(list.batches()[0].count, 2u);
    EXPECT_EQ(list.batches()[1].count, 1u);
    EXPECT_EQ(list.batches()[4].count, 2u);
    for (const engine::DrawBatch& batch : list.batches()) {
        // first and count mark a run in items(). The mesh and state of the run's first item have
        // to hold for the whole run.
        for (std::uint32_t i = batch.first; i < batch.first + batch.count; ++i) {
            EXPECT_EQ(list.items()[i].mesh->get(), list.items()[batch.first].mesh->get());
            EXPECT_EQ(list.items()[i].state, list.items()[batch.first].state);
        }
    }
}

TEST_F(DrawLists, GroupOpaqueItemsOfOneMeshAndStateTheFloorAfterWhatStandsOnIt) {
    // By distance alone the order would be sphere, cube, cube, sphere, which makes three batches
    // of these four objects where grouping makes two.
    Add("cube 1", {0, 0, 3}, BuiltInMesh::Cube, Opaque({0.1f, 0, 0, 1}));
    Add("sphere 1", {0, 0, 2}, BuiltInMesh::Sphere, Opaque({0.2f, 0, 0, 1}));
    Add("cube 2", {0, 0, 4}, BuiltInMesh::Cube, Opaque({0.3f, 0, 0, 1}));
    Add("sphere 2", {0, 0, 5}, BuiltInMesh::Sphere, Opaque({0.4f, 0, 0, 1}));
    Material clipped = Opaque({0.5f, 0, 0, 1});
    // The alpha test changes the material's state, and the plane is another mesh too, so the floor
    // cannot join either group.
    clipped.EnableKeyword(lit::kAlphaTestOn);
    // Nearer than everything, but spanning far beyond it.
    Add("clipped floor", {0, 0, 1}, BuiltInMesh::Plane, clipped);
    // The cubes come first although sphere 1 is the nearest of the four: the farthest cube is at
    // 4, the farthest sphere at 5. The floor follows both groups although its centre is nearest.
    EXPECT_EQ(Reds(), (std::vector<float>{0.1f, 0.3f, 0.2f, 0.4f, 0.5f}));
    ASSERT_EQ(list.batches().size(), 3u);
    EXPECT_EQ(list.batches()[0].count, 2u);
    EXPECT_EQ(list.batches()[1].count, 2u);
}

TEST_F(DrawLists, CastShadowsOnlyFromLitShadowPassesOfCastingRenderersGroupedByMesh) {
    Add("cube", {0, 0, 1}, BuiltInMesh::Cube, Opaque());
    Add("sphere", {0, 0, 2}, BuiltInMesh::Sphere, Opaque());
    Add("cube again", {4, 0, 3}, BuiltInMesh::Cube, Opaque());
    // This and the next two objects are each kept out in a different way: by the renderer's
    // switch, by the material's shadow pass and by an unlit shader.
    Add("no cast", {0, 0, 4}, BuiltInMesh::Cube, Opaque()).castShadows = false;
    Material passOff = Opaque();
    passOff.SetShaderPassEnabled(lit::kShadowCasterPass, false);
    Add("pass off", {0, 0, 5}, BuiltInMesh::Cube, passOff);
    Add("unlit", {0, 0, 6}, BuiltInMesh::Cube, Material(engine::Shaders::Unlit));
    list.Build(world, *camera, 1);
    // Two cubes and a sphere are left. They make two batches, one for each mesh, although the
    // sphere's depth lies between those of the cubes.
    ASSERT_EQ(list.shadowCasters().size(), 3u);
    ASSERT_EQ(list.shadowBatches().size(), 2u);
    for (const engine::DrawBatch& batch : list.shadowBatches()) {
        // Takes two steps: a shadow batch is a range in shadowCasters(), whose entries are in turn
        // indices into items().
        const auto* mesh = list.items()[list.shadowCasters()[batch.first]].mesh->get();
        for (std::uint32_t i = batch.first; i < batch.first + batch.count; ++i) {
            EXPECT_EQ(list.items()[list.shadowCasters()[i]].mesh->get(), mesh);
        }
    }
    // The sun's projection holds every corner of every caster.
    for (std::uint32_t index : list.shadowCasters()) {
        const DrawItem& item = list.items()[index];
        const engine::MeshBounds& bounds = list.Bounds(item);
        // The bounds are in the mesh's own space, so the model matrix takes them into the world
        // before the sun's projection maps them to its range of -1 to 1.
        for (Vec3 corner : {bounds.min, bounds.max}) {
            Vec3 p = list.lightViewProjection().TransformPoint(item.model.TransformPoint(corner));
            EXPECT_LT(std::abs(p.x), 1.0f);
            EXPECT_LT(std::abs(p.y), 1.0f);
            EXPECT_GT(p.z, -1.0f);
            EXPECT_LT(p.z, 1.0f);
        }
    }
}

TEST_F(DrawLists, SeeThroughTheCameraTheyAreGiven) {
    Add("ahead", {0, 0, 10}, BuiltInMesh::Cube, Opaque());
    list.Build(world, *camera, 1);
    // A point on the camera's axis has to land in the middle of the view, at 0, 0.
    Vec3 centre = list.viewProjection().TransformPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 0, 1e-5);
    EXPECT_NEAR(centre.y, 0, 1e-5);
    EXPECT_EQ(list.eye(), Vec3{});
    // Depth is measured to the object's centre at 10, not to the cube's front face at 9.5.
    EXPECT_NEAR(list.items()[0].depth, 10, 1e-4);
}

// Runs a setup on a new material for each case and compares the whole state read from it, so a
// setting that changes a field it should leave alone shows up too.
TEST(MaterialStates, FollowQueueTagsKeywordsAndBlendNumbers) {
    struct Case {
        const char* name;
        // A lambda without captures converts to this plain function pointer.
        void (*setup)(Material&);
        // The values stand for, in order: transparent, source and destination blend factor, depth
        // write, lit, flag bits, alpha cutoff and whether it casts a shadow.
        MaterialState expected;
    };
    using F = lit::BlendFactor;
    const Case cases[] = {
        {"default opaque", [](Material&) {}, {}},
        {"queue above the last opaque",
         [](Material& m) {
             // 2501 already counts as transparent. The numbers 5 and 10 are read as SourceAlpha
             // and OneMinusSourceAlpha, and the 0 turns depth writing off.
             m.SetRenderQueue(2501);
             m.SetInt(lit::kSourceBlend, 5);
             m.SetInt(lit::kDestinationBlend, 10);
             m.SetInt(lit::kDepthWrite, 0);
         },
         {true, F::SourceAlpha, F::OneMinusSourceAlpha, false, true, 0, 0.5f, true}},
        {"transparent tag, factor numbers out of range",
         [](Material& m) {
             // The tag is enough to make the material transparent, with the queue left as it was.
             // 42 and -1 match no blend factor, and both are read as One.
             m.SetOverrideTag(lit::kRenderType, lit::kTransparent);
             m.SetInt(lit::kSourceBlend, 42);
             m.SetFloat(lit::kDestinationBlend, -1);
         },
         {true, F::One, F::One, true, true, 0, 0.5f, true}},
        {"alpha test with its cutoff, premultiplied",
         [](Material& m) {
             // Alpha test leaves the material opaque, with factors One and Zero. Each of the two
             // keywords sets its own bit in the flags, and the cutoff of 0.25 replaces the default
             // 0.5.
             m.EnableKeyword(lit::kAlphaTestOn);
             m.SetFloat(lit::kCutoff, 0.25f);
             m.EnableKeyword(lit::kAlphaPremultiplyOn);
         },
         {false, F::One, F::Zero, true, true,
          MaterialState::kAlphaTest | MaterialState::kPremultiply, 0.25f, true}},
        {"cutout tag, modulated, no shadow pass",
         [](Material& m) {
             // The cutout tag has the same effect as the alpha test keyword, here with the default
             // cutoff. Turning the pass off changes just the last field.
             m.SetOverrideTag(lit::kRenderType, lit::kTransparentCutout);
             m.EnableKeyword(lit::kAlphaModulateOn);
             m.SetShaderPassEnabled(lit::kShadowCasterPass, false);
         },
         {false, F::One, F::Zero, true, true, MaterialState::kAlphaTest | MaterialState::kModulate,
          0.5f, false}},
        {"unlit",
         [](Material& m) { m.SetShader(engine::Shaders::Unlit); },
         {false, F::One, F::Zero, true, false, 0, 0.5f, false}},
    };
    for (const Case& c : cases) {
        Material material;
        c.setup(material);
        EXPECT_EQ(engine::ReadMaterialState(material), c.expected) << c.name;
    }
}

TEST_F(DrawLists, EffectsAreQuadsOfLineSegmentsFacingTheEye) {
    engine::GameObject& object = world.CreateObject("Line");
    auto& line = object.AddComponent<engine::LineRenderer>();
    line.useWorldSpace = true;
    const std::vector<Vec3> points{{-1, 0, 5}, {0, 0, 5}, {1, 0, 5}};
    line.SetPositions(points);
    std::vector<engine::SpriteVertex> vertices;
    engine::BuildEffects(world, *camera, vertices);
    // Three points make two segments, and each becomes a quad of two triangles: 2 * 6 = 12
    // vertices.
    ASSERT_EQ(vertices.size(), 12u);
    for (const engine::SpriteVertex& v : vertices) {
        // Facing the eye on the z axis, a line along x widens along y.
        EXPECT_FLOAT_EQ(v.z, 5);
        EXPECT_FLOAT_EQ(v.u, 0.5f);
    }
}

}  // namespace

namespace {

// With blob shadows nothing casts into the shadow map; each object whose parts cast gets one
// dark disc, wider than it, at its lowest point, drawn before the other transparent items; a
// flat object such as the floor gets none.
TEST_F(DrawLists, BlobShadowsPutOneDiscUnderEachCastingObject) {
    auto& body = Add("dancer", {0, 1, 5}, BuiltInMesh::Cube, Opaque({0.1f, 0, 0, 1}));
    auto& head = Add("head", {0, 1, 0}, BuiltInMesh::Sphere, Opaque({0.2f, 0, 0, 1}));
    // With false the head keeps {0, 1, 0} as its local position and so stands at {0, 2, 5}, above
    // the body. As a child of the body it shares the body's disc.
    head.transform().SetParent(&body.transform(), false);
    // At a height of 0.5 this unit cube stands on y = 0. It has no parent, so it needs a disc of
    // its own.
    Add("apart", {3, 0.5f, 5}, BuiltInMesh::Cube, Opaque({0.3f, 0, 0, 1}));
    Add("silent", {-3, 0, 5}, BuiltInMesh::Cube, Opaque({0.4f, 0, 0, 1})).castShadows = false;
    Add("glass", {0, 0, 7}, BuiltInMesh::Cube, Transparent({0.5f, 0, 0, 0.5f})).castShadows = false;
    Add("floor", {0, 0, 5}, BuiltInMesh::Plane, Opaque({0.6f, 0, 0, 1}));
    list.SetBlobShadows(true);
    list.Build(world, *camera, 1);

    EXPECT_TRUE(list.shadowCasters().empty());
    std::vector<const DrawItem*> blobs;
    for (const DrawItem& item : list.items()) {
        // The discs are recognised by their mesh, which works because no object added above uses
        // it.
        if (item.mesh->get() == engine::Mesh::BuiltIn(BuiltInMesh::Disc).get()) {
            blobs.push_back(&item);
        }
    }
    // One disc is for the dancer with its head and one for "apart". "silent" and "glass" do not
    // cast, and the floor is flat.
    ASSERT_EQ(blobs.size(), 2u);
    for (const DrawItem* blob : blobs) {
        // Blended, unlit and kept out of the depth buffer, a disc darkens what is under it and
        // does not hide what is drawn later.
        EXPECT_TRUE(blob->state.transparent);
        EXPECT_FALSE(blob->state.lit);
        EXPECT_FALSE(blob->state.depthWrite);
        EXPECT_LT(blob->color.a, 1);
    }
    // The dancer's disc lies under its body's bottom, as wide as the body and more.
    const DrawItem& under = *(blobs[0]->model.TransformPoint({}).x < 1 ? blobs[0] : blobs[1]);
    // The dancer stands at x = 0 and "apart" at x = 3, so the comparison with 1 finds the dancer's
    // disc whichever of the two comes first.
    Vec3 centre = under.model.TransformPoint({});
    EXPECT_NEAR(centre.x, 0, 1e-4f);
    // The body's centre is at height 1 and the cube is one unit high, so its bottom is at 0.5. The
    // tolerance leaves room for a small offset from that height.
    EXPECT_NEAR(centre.y, 0.5f, 0.02f);
    EXPECT_NEAR(centre.z, 5, 1e-4f);
    // The disc's x axis is stretched beyond the cube's width of 1, while its y axis keeps its
    // length, as the next check shows.
    EXPECT_GT(under.model.TransformDirection({1, 0, 0}).Length(), 1);
    EXPECT_NEAR(under.model.TransformDirection({0, 1, 0}).Length(), 1, 1e-4f);
    // Discs come right after the opaque items, before the glass.
    EXPECT_EQ(list.items().back().color.r, 0.5f);

    list.SetBlobShadows(false);
    list.Build(world, *camera, 1);
    // The body, the head, "apart" and the floor. The floor casts into the shadow map although it
    // gets no disc, and the same list must switch back without keeping anything from the build
    // before.
    EXPECT_EQ(list.shadowCasters().size(), 4u);
}

}  // namespace
