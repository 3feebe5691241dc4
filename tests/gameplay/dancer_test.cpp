/*
 * Tests how dancers play the dance of their type, fade while another one is picked, merge, and go
 * back to where they began. It also tests the static material setup that turns surface properties
 * into blend factors, render queue, tags and keywords. The scene tests raise hub events or call
 * the dancers directly, and run frames where a movement needs time. The material tests need no
 * scene: they set properties, call SetupMaterialBlendMode and read the same material back.
 */
#include <gtest/gtest.h>

#include <string>

#include "board_fixture.hpp"
#include "engine/base/errors.hpp"
#include "engine/base/name_hash.hpp"

namespace {

using engine::Material;
using engine::Vec3;
using gameplay_tests::Board;
using gameplay_tests::Near;

using DancerTest = Board;

TEST(DanceTypeNames, RoundTripThroughTheirMemberNames) {
    for (DanceType type : {DanceType::StepDance, DanceType::WaveDance, DanceType::YmcaDance}) {
        // For StepDance itself only the return value proves the parse; the other two members must
        // overwrite this start value.
        DanceType parsed = DanceType::StepDance;
        ASSERT_TRUE(ParseEnum(EnumName(type), parsed));
        EXPECT_EQ(parsed, type);
    }
    EXPECT_EQ(EnumName(DanceType::YmcaDance), "YmcaDance");
    EXPECT_EQ(static_cast<int>(DanceType::WaveDance), 1);
    // Starts on a value other than the first member, so a failed parse that reset its output would
    // be noticed.
    DanceType untouched = DanceType::WaveDance;
    EXPECT_FALSE(ParseEnum("Waltz", untouched));
    EXPECT_EQ(untouched, DanceType::WaveDance);
}

TEST_F(DancerTest, PlaysTheStateNamedAfterItsType) {
    for (DanceType type : {DanceType::StepDance, DanceType::WaveDance, DanceType::YmcaDance}) {
        Dancer& dancer = AddDancer({0, 0, 0}, type);
        // No frame has run yet, so the state must be chosen while the dancer is being added. The
        // animator reports it as a hash, hence the hashed name.
        EXPECT_EQ(AnimatorOf(dancer).currentStateHash(), engine::NameHash(EnumName(type)))
            << EnumName(type);
    }
}

TEST_F(DancerTest, PickingOneFadesTheOthersAndDroppingRestoresAll) {
    Dancer& picked = AddDancer({-2, 0, 0}, DanceType::StepDance);
    Dancer& other = AddDancer({0, 0, 0}, DanceType::WaveDance);
    Dancer& third = AddDancer({2, 0, 0}, DanceType::StepDance);

    // The event carries the picked dancer, which is how the listeners can tell who keeps full
    // alpha.
    observer->OnDancerSelected.Raise(picked);
    EXPECT_EQ(MaterialOf(picked).color().a, 1.0f);
    for (Dancer* faded : {&other, &third}) {
        const Material& m = MaterialOf(*faded);
        EXPECT_EQ(m.color().a, 0.5f);
        // Lower alpha alone is not enough; the material has to switch to transparent drawing as a
        // whole. The factors 5 and 10 are the pair that the first TransparentBlend case expects
        // for _Blend 0.
        EXPECT_EQ(m.GetFloat("_Surface"), 1.0f);
        EXPECT_EQ(m.GetTag("RenderType"), "Transparent");
        EXPECT_EQ(m.GetInt("_ZWrite"), 0);
        EXPECT_EQ(m.GetInt("_SrcBlend"), 5);
        EXPECT_EQ(m.GetInt("_DstBlend"), 10);
        EXPECT_EQ(m.renderQueue(), 3000);
        EXPECT_FALSE(m.GetShaderPassEnabled("ShadowCaster"));
    }
    EXPECT_EQ(litMaterial->color().a, 1.0f) << "each dancer fades its own material instance";
    EXPECT_EQ(litMaterial->renderQueue(), 2000);

    observer->OnDancerDropped.Raise(picked);
    // The picked dancer is checked too: it was not faded, and the drop must leave it opaque.
    for (Dancer* dancer : {&picked, &other, &third}) {
        const Material& m = MaterialOf(*dancer);
        EXPECT_EQ(m.color().a, 1.0f);
        EXPECT_EQ(m.GetFloat("_Surface"), 0.0f);
        EXPECT_EQ(m.GetTag("RenderType"), "Opaque");
        EXPECT_EQ(m.GetInt("_ZWrite"), 1);
        EXPECT_EQ(m.GetInt("_SrcBlend"), 1);
        EXPECT_EQ(m.GetInt("_DstBlend"), 0);
        EXPECT_EQ(m.renderQueue(), 2000);
        EXPECT_TRUE(m.GetShaderPassEnabled("ShadowCaster"));
    }
}

TEST_F(DancerTest, MaterialsOfOtherShadersOnlyChangeColour) {
    litMaterial = std::make_shared<Material>(engine::Shaders::Unlit);
    // 2100 differs from the 2000 and 3000 that lit materials get, so finding it afterwards proves
    // that the queue was left alone.
    litMaterial->SetRenderQueue(2100);
    Dancer& picked = AddDancer({-2, 0, 0}, DanceType::StepDance);
    Dancer& other = AddDancer({0, 0, 0}, DanceType::StepDance);
    observer->OnDancerSelected.Raise(picked);
    const Material& m = MaterialOf(other);
    EXPECT_EQ(m.color().a, 0.5f);
    EXPECT_FALSE(m.HasProperty("_Surface"));
    EXPECT_EQ(m.renderQueue(), 2100);
    EXPECT_EQ(m.GetTag("RenderType"), "Opaque");
    EXPECT_TRUE(m.GetShaderPassEnabled("ShadowCaster"));
}

TEST_F(DancerTest, DestroyedDancerNoLongerHearsTheHub) {
    Dancer& picked = AddDancer({-2, 0, 0}, DanceType::StepDance);
    Dancer& gone = AddDancer({0, 0, 0}, DanceType::StepDance);
    world.Destroy(gone.gameObject());
    // Gives the destruction a frame to take effect. A listener left on the hub would then run for
    // a dancer that is gone, which the error list is there to show.
    Frames(1);
    observer->OnDancerSelected.Raise(picked);
    observer->OnDancerDropped.Raise(picked);
    EXPECT_TRUE(Errors().empty());
}

// blend is the input; the other fields are the factors and keyword states expected after the
// setup.
struct BlendCase {
    float blend;
    int source;
    int destination;
    bool premultiply;
    bool modulate;
};

class TransparentBlend : public ::testing::TestWithParam<BlendCase> {};

TEST_P(TransparentBlend, FollowsTheBlendProperty) {
    const BlendCase& c = GetParam();
    Material material(engine::Shaders::StandardLit);
    material.SetFloat("_Surface", 1);
    material.SetFloat("_Blend", c.blend);
    // Values a mode that leaves the factors alone must keep.
    material.SetInt("_SrcBlend", 4);
    material.SetInt("_DstBlend", 6);
    // Switched on beforehand, so the test sees which modes clear it: with _Blend 0 it ends up off,
    // with 7 it stays on.
    material.EnableKeyword("_ALPHAPREMULTIPLY_ON");
    Dancer::SetupMaterialBlendMode(&material);
    EXPECT_EQ(material.GetInt("_SrcBlend"), c.source);
    EXPECT_EQ(material.GetInt("_DstBlend"), c.destination);
    EXPECT_EQ(material.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"), c.premultiply);
    EXPECT_EQ(material.IsKeywordEnabled("_ALPHAMODULATE_ON"), c.modulate);
    EXPECT_EQ(material.GetTag("RenderType"), "Transparent");
    EXPECT_EQ(material.GetInt("_ZWrite"), 0);
    EXPECT_EQ(material.renderQueue(), 3000);
    EXPECT_FALSE(material.GetShaderPassEnabled("ShadowCaster"));
}

// Values 0 to 3 each select a mode. 7 and 0.5 match none, so the preset factors 4 and 6 and the
// premultiply keyword survive, while the tag, depth and queue checks still hold. 0.5 also shows
// that the value is neither rounded nor truncated to a mode.
INSTANTIATE_TEST_SUITE_P(
    Modes, TransparentBlend,
    ::testing::Values(BlendCase{0, 5, 10, false, false}, BlendCase{1, 1, 10, true, false},
                      BlendCase{2, 5, 1, false, false}, BlendCase{3, 2, 0, false, true},
                      BlendCase{7, 4, 6, true, false}, BlendCase{0.5f, 4, 6, true, false}));

// surface, alphaClip and queueOffset go in; queue and renderType are what must come out. The name
// becomes part of the test's name, so it must be unique.
struct QueueCase {
    const char* name;
    float surface;
    float alphaClip;
    float queueOffset;
    int queue;
    const char* renderType;
};

class SurfaceQueue : public ::testing::TestWithParam<QueueCase> {};

TEST_P(SurfaceQueue, SetsQueueTagAndAlphaTest) {
    const QueueCase& c = GetParam();
    Material material(engine::Shaders::StandardLit);
    material.SetFloat("_Surface", c.surface);
    material.SetFloat("_AlphaClip", c.alphaClip);
    material.SetFloat("_QueueOffset", c.queueOffset);
    Dancer::SetupMaterialBlendMode(&material);
    EXPECT_EQ(material.renderQueue(), c.queue);
    EXPECT_EQ(material.GetTag("RenderType"), c.renderType);
    // The threshold includes 0.5 itself: 0.5 turns the keyword on, 0.4 does not.
    EXPECT_EQ(material.IsKeywordEnabled("_ALPHATEST_ON"), c.alphaClip >= 0.5f);
}

// The offset is cut towards zero before it is added: -2.7 becomes -2, so 3000 gives 2998, where
// rounding down would give 2997. Clipping moves the opaque base from 2000 to 2450, and an offset
// of 3.9 then gives 2453. A transparent surface stays at 3000 even when clipped, though its alpha
// test keyword is on.
INSTANTIATE_TEST_SUITE_P(
    Cases, SurfaceQueue,
    ::testing::Values(QueueCase{"TransparentOffsetTruncates", 1, 0, -2.7f, 2998, "Transparent"},
                      QueueCase{"OpaqueOffsetTruncates", 0, 0, -2.7f, 1998, "Opaque"},
                      QueueCase{"OpaqueClipped", 0, 1, 0, 2450, "TransparentCutout"},
                      QueueCase{"ClippedWithOffset", 0, 0.5f, 3.9f, 2453, "TransparentCutout"},
                      QueueCase{"ClipBelowHalfIsOff", 0, 0.4f, 0, 2000, "Opaque"},
                      QueueCase{"TransparentIgnoresClipForQueue", 1, 1, 0, 3000, "Transparent"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(BlendModeSetup, MaterialWithoutSurfaceOnlyGetsTheAlphaTestKeyword) {
    Material material(engine::Shaders::Unlit);
    material.SetFloat("_AlphaClip", 1);
    // A queue set by hand shows that the setup stops short of the queue and the blend factors when
    // the material has no _Surface.
    material.SetRenderQueue(2100);
    Dancer::SetupMaterialBlendMode(&material);
    EXPECT_TRUE(material.IsKeywordEnabled("_ALPHATEST_ON"));
    EXPECT_EQ(material.renderQueue(), 2100);
    EXPECT_FALSE(material.HasProperty("_SrcBlend"));
}

TEST(BlendModeSetup, MissingMaterialIsAnArgumentError) {
    // Caught by hand because the message is checked as well: it must name the missing argument.
    // FAIL is reached only when nothing is thrown.
    try {
        Dancer::SetupMaterialBlendMode(nullptr);
        FAIL() << "no error";
    } catch (const engine::ArgumentNullError& error) {
        EXPECT_NE(std::string(error.what()).find("material"), std::string::npos);
    }
}

TEST_F(DancerTest, MergeGathersBothOnTheTargetsPlaceSpinsThemAndDoublesTheirSpeed) {
    Dancer& dragged = AddDancer({0, 0, 0}, DanceType::StepDance);
    Dancer& target = AddDancer({4, 0, 6}, DanceType::StepDance);
    dragged.MergeWith(target);
    // Fifteen frames end in the middle of the turn. The spin has to be checked here, since after a
    // full turn the dancers face forward again as if nothing had happened.
    Frames(15);
    for (Dancer* dancer : {&dragged, &target}) {
        Vec3 facing = dancer->transform().rotation() * Vec3::Forward();
        EXPECT_GT(Vec3::Distance(facing, Vec3::Forward()), 0.5f) << "turning half way";
        EXPECT_NEAR(facing.y, 0, 1e-4f) << "about the up axis";
    }
    Frames(30);
    // Both gather around the target's old place (4, 0, 6), moved 0.25 on x and z in opposite
    // directions: 4 - 0.25 = 3.75 for the dragged one, 4 + 0.25 = 4.25 for the target.
    EXPECT_TRUE(Near(Position(dragged), {3.75f, 0, 5.75f}));
    EXPECT_TRUE(Near(Position(target), {4.25f, 0, 6.25f}));
    for (Dancer* dancer : {&dragged, &target}) {
        EXPECT_TRUE(Near(dancer->transform().rotation() * Vec3::Forward(), Vec3::Forward()))
            << "a full turn";
        EXPECT_EQ(AnimatorOf(*dancer).speed, 2.0f);
    }
}

TEST_F(DancerTest, ThreeMergesMakeItDanceEightTimesAsFast) {
    Dancer& a = AddDancer({0, 0, 0}, DanceType::WaveDance);
    Dancer& b = AddDancer({2, 0, 0}, DanceType::WaveDance);
    Dancer& c = AddDancer({-2, 0, 0}, DanceType::WaveDance);
    // Each merge doubles the speed of both partners: a takes part in three, so 2 * 2 * 2 = 8, c in
    // two and b in one. No frame runs, so the speed must change at once and not when the movement
    // ends.
    a.MergeWith(b);
    c.MergeWith(a);
    a.MergeWith(c);
    EXPECT_EQ(AnimatorOf(a).speed, 8.0f);
    EXPECT_EQ(AnimatorOf(b).speed, 2.0f);
    EXPECT_EQ(AnimatorOf(c).speed, 4.0f);
}

TEST_F(DancerTest, StartPlaceIsWhereItWasCreatedEvenAfterMerges) {
    Dancer& dragged = AddDancer({-2, 0, 1}, DanceType::YmcaDance);
    Dancer& target = AddDancer({2, 0, 1}, DanceType::YmcaDance);
    dragged.MergeWith(target);
    // The merge first carries both away from where they were created, so a start place overwritten
    // on the way would show in the final positions.
    Frames(40);
    dragged.GoToStartPlace();
    target.GoToStartPlace();
    Frames(40);
    EXPECT_TRUE(Near(Position(dragged), {-2, 0, 1}));
    EXPECT_TRUE(Near(Position(target), {2, 0, 1}));
}

}  // namespace
