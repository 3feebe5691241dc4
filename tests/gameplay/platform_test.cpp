/*
 * Checks a platform by itself: which dancer it binds to, how it handles its colours, and that its
 * effect and its mark wait to be asked for. Platforms are created before the dancers, so the tests
 * run one frame before they look at the binding.
 */
#include <gtest/gtest.h>

#include <memory>

#include "board_fixture.hpp"
#include "engine/physics/collider.hpp"

namespace {

using engine::Color;
using gameplay_tests::Board;

using PlatformTest = Board;

// Both dancers stand 0.5 from the platform, so distance cannot decide between them; the order of
// the query's results does.
TEST_F(PlatformTest, BindsTheDancerOfTheFirstColliderTheQueryLists) {
    Platform& platform = AddPlatform({0, 0, 0});
    // The platform's own collider and the ground come first and carry no dancer.
    Dancer& first = AddDancer({-0.5f, 0, 0}, DanceType::StepDance, "First");
    AddDancer({0.5f, 0, 0}, DanceType::WaveDance, "Second");
    Frames(1);
    EXPECT_EQ(platform.Dancer(), &first);
    EXPECT_TRUE(Errors().empty());
}

// The nested dancer stands right at the platform, but its collider belongs to a child object. The
// platform looks for a dancer on the collider's own object and does not climb to the parent, so it
// ends up with null and one error.
TEST_F(PlatformTest, NoDancerWithinOneUnitIsReportedAndLeavesNone) {
    Platform& platform = AddPlatform({0, 0, 0}, "Lonely");
    AddDancer({1.5f, 0, 0}, DanceType::StepDance, "Too far");
    // A dancer whose collider sits on a child object is not found through that collider.
    auto& nested = world.CreateObject("Nested");
    auto& animator = nested.AddComponent<engine::Animator>();
    animator.controller = dances;
    auto dancer = std::make_unique<Dancer>();
    dancer->_animator = animator;
    nested.AddComponent(std::move(dancer));
    auto& body = world.CreateObject("Body");
    body.transform().SetParent(&nested.transform(), false);
    body.AddComponent<engine::BoxCollider>().SetCenter({0, 1, 0});
    Frames(1);
    EXPECT_EQ(platform.Dancer(), nullptr);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Platform Lonely: no dancer within 1 unit"}));
}

TEST_F(PlatformTest, HighlightTintsTheTileAndKeepsTheOriginColour) {
    Platform& platform = AddPlatform({0, 0, 0});
    Platform& neighbour = AddPlatform({2, 0, 0});
    AddDancer({0, 0, 0}, DanceType::StepDance);
    AddDancer({2, 0, 0}, DanceType::StepDance);
    Frames(1);
    EXPECT_EQ(platform.OriginColor(), kTileColor);

    platform.Highlight(Color::Red());
    EXPECT_EQ(MaterialOf(platform).color(), Color::Red());
    EXPECT_EQ(platform.OriginColor(), kTileColor);
    EXPECT_EQ(MaterialOf(neighbour).color(), kTileColor) << "tiles share no material instance";

    // This changes the stored colour alone. The tile shows it only once Highlight is called with
    // it, so a caller that wants it seen must do both.
    platform.SetOriginColor(Color::Blue());
    EXPECT_EQ(platform.OriginColor(), Color::Blue());
    EXPECT_EQ(MaterialOf(platform).color(), Color::Red()) << "the tint stays until a highlight";
}

// The frame that binds the dancer neither plays the effect nor sets the mark. They are two
// separate calls, and the caller makes both for a merge.
TEST_F(PlatformTest, MergeEffectAndCompletionAreTheControllersToTrigger) {
    Platform& platform = AddPlatform({0, 0, 0});
    AddDancer({0, 0, 0}, DanceType::StepDance);
    Frames(1);
    auto& effect = *platform.gameObject().GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(effect.playCount(), 0);
    EXPECT_FALSE(platform.IsChangedComplite());
    platform.PlayMergeEffect();
    platform.CompliteChange();
    EXPECT_EQ(effect.playCount(), 1);
    EXPECT_TRUE(platform.IsChangedComplite());
}

}  // namespace
