/*
 * Checks that the world's services act in a fixed order and that they exist only once
 * MakeWorldServices has made them. For the order, a tween and an animator write one transform in a
 * fresh world, started in either order, and the final x tells which wrote last. For the existence,
 * a bare world is asked for each service by type and the error texts are compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/animator.hpp"
#include "engine/animation/tween.hpp"
#include "engine/audio/audio.hpp"
#include "engine/base/errors.hpp"
#include "engine/content/world_services.hpp"
#include "engine/graphics/particle_system.hpp"
#include "engine/physics/physics.hpp"
#include "engine/ui/ui_events.hpp"
#include "engine/world/stepped_components.hpp"
#include "engine/world/world.hpp"
#include "platform/headless/headless_runner.hpp"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimatorController;

// A controller whose one state holds its object at x = 4.
std::shared_ptr<const AnimatorController> HoldAtFour() {
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 1;
    clip->loop = true;
    // Both keys hold the same value, so the clip gives x = 4 at any time and another result must
    // come from another writer.
    clip->curves.push_back({"", AnimatedProperty::Position, {{0, {4, 0, 0}}, {1, {4, 0, 0}}}});
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{"Hold", clip, 1}};
    return controller;
}

void AddAnimator(engine::World& world, engine::GameObject& object) {
    // The controller is set before the build ends, so the animator already has it when its
    // creation steps run.
    world.BeginBuild();
    object.AddComponent<engine::Animator>().controller = HoldAtFour();
    world.EndBuild();
}

void StartTween(engine::World& world, engine::GameObject& object) {
    // With the default ease the tween stands at 8 * 0.75 = 6 after half a second, well apart from
    // the animator's 4, so the result shows who had the last word.
    world.Extension<engine::Tweens>().Move(object.transform(), {8, 0, 0}, 1.0f);
}

// Half a second of a tween and an animator writing one transform, the services first used in
// the given order.
float FinalX(bool tweenFirst) {
    engine::World world;
    // Has to come before the tween and the animator, since asking for a service that was not made
    // throws.
    engine::MakeWorldServices(world);
    platform::HeadlessRunner runner(world);
    engine::GameObject& dancer = world.CreateObject("Dancer");
    if (tweenFirst) {
        StartTween(world, dancer);
        AddAnimator(world, dancer);
    } else {
        AddAnimator(world, dancer);
        StartTween(world, dancer);
    }
    runner.RunSeconds(0.5);
    return dancer.transform().position().x;
}

TEST(WorldServiceOrder, AnimatorWritesAfterTheTweenWhicheverWasUsedFirst) {
    for (bool tweenFirst : {true, false}) {
        EXPECT_FLOAT_EQ(FinalX(tweenFirst), 4.0f) << "tween used first: " << tweenFirst;
    }
}

// The message a world without its services gives when the service is asked for.
template <class Service>
std::string AbsentServiceMessage(engine::World& world) {
    // The fallback text matches no expected message, so a service that does exist shows up as a
    // readable mismatch.
    try {
        world.Extension<Service>();
    } catch (const engine::InvalidOperationError& error) {
        return error.what();
    }
    return "no error";
}

TEST(WorldServiceOrder, OnlyMakeWorldServicesMakesTheServices) {
    engine::World bare;
    auto log = std::make_shared<engine::CaptureSink>();
    // Attached before the animator is added, because that failure is logged and not thrown to the
    // test.
    bare.log().AddSink(log);
    const std::string made = " service: MakeWorldServices makes the world's services";
    EXPECT_EQ(AbsentServiceMessage<engine::Audio>(bare), "The world has no Audio" + made);
    // The message carries the service's own name, which may differ from the C++ type: UiEvents
    // reports UiClicks and Physics reports Triggers.
    EXPECT_EQ(AbsentServiceMessage<engine::UiEvents>(bare), "The world has no UiClicks" + made);
    EXPECT_EQ(AbsentServiceMessage<engine::Physics>(bare), "The world has no Triggers" + made);
    EXPECT_EQ(AbsentServiceMessage<engine::Tweens>(bare), "The world has no Tweens" + made);
    EXPECT_EQ(AbsentServiceMessage<engine::Animation>(bare), "The world has no Animation" + made);
    EXPECT_EQ(AbsentServiceMessage<engine::ParticleSimulation>(bare),
              "The world has no Particles" + made);
    // A component that needs an absent service fails in its own step, with that message.
    AddAnimator(bare, bare.CreateObject("Dancer"));
    EXPECT_TRUE(log->Contains("The world has no Animation" + made));

    engine::World world;
    engine::MakeWorldServices(world);
    engine::Physics* physics = &world.Extension<engine::Physics>();
    // A second call must keep the services already there, or pointers taken earlier would no
    // longer lead to the world's service.
    engine::MakeWorldServices(world);
    EXPECT_EQ(&world.Extension<engine::Physics>(), physics);
}

}  // namespace
