/*
 * Runs an Animator over a small tree, Star with Body and Arm below it, using a controller built by
 * hand. Tests play a state or set the "Popup" parameter, step the world, and read the result from
 * the arm's local x and the state time. The clips either hold x or move it evenly over one second,
 * so a pose tells which state is playing and how far it has come.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.hpp"
#include "engine/base/name_hash.hpp"
#include "support/counting_allocator.hpp"
#include "support/test_world.hpp"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;
using engine::NameHash;
using engine::Vec3;

// A clip moving one target along x from `from` to `to` over one second.
std::shared_ptr<const AnimationClip> Slide(std::string path, float from, float to, bool loop) {
    // Between the keys x is from + (to - from) * t, so a slide from 0 to 2 stands at 1 after half
    // a second. The path is looked up from the animator's object, and an empty one means that
    // object itself.
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 1;
    clip->loop = loop;
    clip->curves.push_back(
        {std::move(path), AnimatedProperty::Position, {{0, {from, 0, 0}}, {1, {to, 0, 0}}}});
    return clip;
}

// The star's pop-up: hidden by default, shown while "Popup" holds, hidden again when it drops.
std::shared_ptr<AnimatorController> Controller() {
    auto controller = std::make_shared<AnimatorController>();
    // "Hidden" stands first and so is the state an enabled animator enters. It holds x at 0 and
    // "Shown" at 4, which makes the two easy to tell apart. "Spin" has no clip, yet its state time
    // must still advance, at speed 2.
    controller->states = {{"Hidden", Slide("Body/Arm", 0, 0, true), 1},
                          {"Shown", Slide("Body/Arm", 4, 4, true), 1},
                          {"Walk", Slide("Body/Arm", 0, 2, false), 1},
                          {"Spin", nullptr, 2}};
    controller->parameters = {"Popup"};
    // The empty source name lets the first transition start from any state, while the second
    // leaves "Shown" alone.
    controller->transitions = {{"", "Shown", "Popup", true, 0},
                               {"Shown", "Hidden", "Popup", false, 0}};
    return controller;
}

class Animators : public testing_support::TestWorld {
protected:
    // These members depend on their order: the arm needs the root, and Make adds the animator when
    // the whole path to the arm exists.
    engine::GameObject& root = world.CreateObject("Star");
    engine::Transform& arm = Child(Child(root.transform(), "Body"), "Arm");
    Animator& animator = Make();

    engine::Transform& Child(engine::Transform& parent, std::string name) {
        engine::Transform& child = world.CreateObject(std::move(name)).transform();
        child.SetParent(&parent);
        return child;
    }
    Animator& Make() {
        // Fields are set inside a build, as a scene load sets them before the creation steps.
        world.BeginBuild();
        Animator& made = root.AddComponent<Animator>();
        made.controller = Controller();
        world.EndBuild();
        return made;
    }
    float ArmX() const { return arm.localPosition().x; }
};

TEST_F(Animators, FirstStateIsEnteredWhenEnabled) {
    EXPECT_EQ(animator.currentStateHash(), NameHash("Hidden"));
    EXPECT_FLOAT_EQ(animator.stateTime(), 0);
}

TEST_F(Animators, PlayByHashStartsTheStateOverAndPosesTheChildPath) {
    animator.Play(NameHash("Walk"));
    Seconds(0.5);
    EXPECT_EQ(animator.currentStateHash(), NameHash("Walk"));
    EXPECT_NEAR(animator.stateTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(ArmX(), 1.0f, 1e-4f);

    // Playing the state that is already current starts it over within the call, before any frame.
    animator.Play(NameHash("Walk"));
    EXPECT_FLOAT_EQ(animator.stateTime(), 0);
    Seconds(2.0);
    EXPECT_NEAR(ArmX(), 2.0f, 1e-4f) << "a clip that does not loop holds its last pose";
}

TEST_F(Animators, LoopingClipWrapsAround) {
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{"Loop", Slide("", 0, 1, true), 1}};
    // Replacing the controller enters the new first state without a Play. The state time runs on
    // to 1.25 while the looping clip wraps to 0.25.
    animator.controller = controller;
    Seconds(1.25);
    EXPECT_NEAR(animator.stateTime(), 1.25f, 1e-4f);
    EXPECT_NEAR(root.transform().localPosition().x, 0.25f, 1e-4f);
}

TEST_F(Animators, StateTimeFollowsStateAndAnimatorSpeedInGameTime) {
    animator.Play("Walk");
    Seconds(0.5);
    // Doubles the speed to 2, so the second half second counts as one: 0.5 + 0.5 * 2 = 1.5.
    animator.speed += animator.speed;
    Seconds(0.5);
    EXPECT_NEAR(animator.stateTime(), 1.5f, 1e-4f);

    animator.Play("Spin");  // a state of speed 2
    // Play began again at 0, and the two speeds multiply: 0.5 s * 2 * 2 = 2.
    Seconds(0.5);
    EXPECT_NEAR(animator.stateTime(), 2.0f, 1e-4f);

    world.time().SetTimeScale(0);
    Seconds(1.0);
    EXPECT_NEAR(animator.stateTime(), 2.0f, 1e-4f);
}

TEST_F(Animators, BoolParameterDrivesTransitions) {
    animator.SetBool(NameHash("Popup"), true);
    EXPECT_TRUE(animator.GetBool(NameHash("Popup")));
    // The transition is taken within SetBool, but the pose follows with the next frame.
    EXPECT_EQ(animator.currentStateHash(), NameHash("Shown"));
    Frames(1);
    // "Popup" still holds and the first transition fits any state, so without this rule "Shown"
    // would start over every frame.
    EXPECT_EQ(animator.currentStateHash(), NameHash("Shown")) << "no transition into itself";
    EXPECT_FLOAT_EQ(ArmX(), 4.0f);

    animator.SetBool(NameHash("Popup"), false);
    Frames(1);
    EXPECT_EQ(animator.currentStateHash(), NameHash("Hidden"));
    EXPECT_FLOAT_EQ(ArmX(), 0.0f);
}

TEST_F(Animators, UnknownStatesAndParametersWarnAndChangeNothing) {
    animator.Play("Walk");
    animator.Play(NameHash("Missing"));
    animator.Play("Missing");
    animator.CrossFade(NameHash("Missing"), 0.5f);
    animator.SetBool(NameHash("Missing"), true);
    EXPECT_FALSE(animator.GetBool(NameHash("Missing")));
    EXPECT_EQ(animator.currentStateHash(), NameHash("Walk"));
    EXPECT_TRUE(log->Contains("Animator: state Missing not found"));
    // The two Play calls, CrossFade and SetBool warn once each. GetBool on an unknown name just
    // answers false.
    EXPECT_EQ(log->Texts(engine::LogLevel::Warning).size(), 4u);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(Animators, AnimatorWithoutControllerPlaysNothing) {
    Animator& bare = world.CreateObject("Bare").AddComponent<Animator>();
    bare.Play("Walk");
    Frames(2);
    // A hash of 0 is the answer while there is no current state.
    EXPECT_EQ(bare.currentStateHash(), 0);
    EXPECT_FLOAT_EQ(bare.stateTime(), 0);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(Animators, CrossFadeBlendsFromTheCurrentPose) {
    // No frame may pass before the fade starts, because "Hidden" would pull the arm back to 0 and
    // the fade would not begin at 8.
    arm.SetLocalPosition({8, 0, 0});
    animator.CrossFade(NameHash("Walk"), 1.0f);
    EXPECT_EQ(animator.currentStateHash(), NameHash("Walk"));
    Seconds(0.5);
    // Half way from the pose at the fade's start (8) to the clip's pose at 0.5 s (1).
    EXPECT_NEAR(ArmX(), 4.5f, 1e-3f);
    Seconds(0.6);
    // After 1.1 s both the fade and the clip are over, so nothing of the old pose may be left.
    EXPECT_FLOAT_EQ(ArmX(), 2.0f);
}

TEST_F(Animators, InactiveAnimatorIsNotStepped) {
    animator.Play("Walk");
    root.SetActive(false);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(animator.stateTime(), 0);
    root.SetActive(true);
    Seconds(0.5);
    // Time spent inactive is not made up for: the state reads 0.5 s, not 1 s.
    EXPECT_NEAR(animator.stateTime(), 0.5f, 1e-4f);
}

TEST_F(Animators, SteadyStepsAllocateNothing) {
    animator.Play("Walk");
    // The first frames may still allocate, for instance to look up targets. The 60 counted ones
    // carry the clip past its end at one second, so both playing and holding are covered.
    Frames(10);
    testing_support::AllocationCounter counter;
    Frames(60);
    EXPECT_EQ(counter.count(), 0u);
}

// Targets are looked up once per controller; one that goes is looked up again, so a new object
// at the same path takes its place.
TEST_F(Animators, ATargetReplacedAtItsPathIsDrivenInItsPlace) {
    animator.SetBool(NameHash("Popup"), true);
    Frames(1);
    EXPECT_FLOAT_EQ(ArmX(), 4);
    engine::Transform& body = *root.transform().Find("Body");
    world.Destroy(arm.gameObject());
    // A frame passes with nothing at the path, which must raise no error, before the new arm
    // appears.
    Frames(1);
    engine::Transform& second = Child(body, "Arm");
    Frames(1);
    EXPECT_FLOAT_EQ(second.localPosition().x, 4);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
