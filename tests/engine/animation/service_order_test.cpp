#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/animator.hpp"
#include "engine/animation/tween.hpp"
#include "engine/content/world_services.hpp"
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
    clip->curves.push_back({"", AnimatedProperty::Position, {{0, {4, 0, 0}}, {1, {4, 0, 0}}}});
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{"Hold", clip, 1}};
    return controller;
}

void AddAnimator(engine::World& world, engine::GameObject& object) {
    world.BeginBuild();
    object.AddComponent<engine::Animator>().controller = HoldAtFour();
    world.EndBuild();
}

void StartTween(engine::World& world, engine::GameObject& object) {
    world.Extension<engine::Tweens>().Move(object.transform(), {8, 0, 0}, 1.0f);
}

// Half a second of a tween and an animator writing one transform, the services first used in
// the given order, on a world whose services were made with it or not.
float FinalX(bool tweenFirst, bool servicesMadeWithWorld) {
    engine::World world;
    if (servicesMadeWithWorld) {
        engine::MakeWorldServices(world);
    }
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
    struct Case {
        bool tweenFirst;
        bool servicesMadeWithWorld;
    };
    for (const Case& c :
         {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}}) {
        EXPECT_FLOAT_EQ(FinalX(c.tweenFirst, c.servicesMadeWithWorld), 4.0f)
            << "tween used first: " << c.tweenFirst
            << ", services made with the world: " << c.servicesMadeWithWorld;
    }
}

}  // namespace
