#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflection/reflection.hpp"
#include "support/probe.hpp"
#include "support/test_world.hpp"

namespace {

using engine::FrameSteps::FixedUpdate;
using engine::FrameSteps::LateUpdate;
using engine::FrameSteps::Update;
using Journal = std::vector<std::string>;

// A component with lifecycle steps but no frame step: the frame never calls it.
class Quiet : public engine::Component {
public:
    ENGINE_TYPE_NAME("Tests.Quiet")
    void OnStart() override {}
};

class Updating : public engine::Component {
public:
    ENGINE_TYPE_NAME("Tests.Updating")
    void OnUpdate() override {}
};

// Inherits its base's update and adds a late one.
class UpdatingLate : public Updating {
public:
    ENGINE_TYPE_NAME("Tests.UpdatingLate")
    void OnLateUpdate() override {}
};

class Physical : public engine::Component {
public:
    ENGINE_TYPE_NAME("Tests.Physical")
    void OnFixedUpdate() override {}
};

// An override the world cannot name from outside still counts.
class Hidden : public engine::Component {
public:
    ENGINE_TYPE_NAME("Tests.Hidden")

private:
    void OnUpdate() override {}
};

TEST(FrameStepsOf, NamesTheStepsATypeOverridesOrInherits) {
    struct Case {
        const char* type;
        std::uint8_t steps;
        std::uint8_t expected;
    };
    const Case cases[] = {
        {"Transform", engine::FrameStepsOf<engine::Transform>(), 0},
        {"Quiet", engine::FrameStepsOf<Quiet>(), 0},
        {"Updating", engine::FrameStepsOf<Updating>(), Update},
        {"UpdatingLate", engine::FrameStepsOf<UpdatingLate>(), Update | LateUpdate},
        {"Physical", engine::FrameStepsOf<Physical>(), FixedUpdate},
        {"Hidden", engine::FrameStepsOf<Hidden>(), Update},
        {"Probe", engine::FrameStepsOf<testing_support::Probe>(), engine::FrameSteps::All},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.steps, c.expected) << c.type;
    }
}

class FrameStepLists : public testing_support::TestWorld {};

TEST_F(FrameStepLists, EveryWayOfMakingAComponentKnowsItsSteps) {
    engine::GameObject& object = world.CreateObject("A");
    EXPECT_EQ(object.transform().frameSteps(), 0);
    EXPECT_EQ(object.AddComponent<Quiet>().frameSteps(), 0);
    EXPECT_EQ(object.AddComponent<UpdatingLate>().frameSteps(), Update | LateUpdate);
    // Made where its type is not known, a component is called for every step.
    EXPECT_EQ(object.AddComponent(std::make_unique<Quiet>()).frameSteps(), engine::FrameSteps::All);
    engine::TypeRegistry registry;
    registry.Component<Physical>();
    EXPECT_EQ(registry.Find<Physical>()->MakeComponent()->frameSteps(), FixedUpdate);
}

// Components without frame steps between others leave the creation order of the steps as it
// was; one made untyped still gets them; one added during an update waits for its start, and one
// destroyed during an update finishes its frame and gets no step after it.
TEST_F(FrameStepLists, StepsRunInCreationOrderWithComponentsAddedAndDestroyedMidFrame) {
    using testing_support::Probe;
    engine::GameObject& object = world.CreateObject("Stage");
    auto& first = object.AddComponent<Probe>(&journal, "first");
    object.AddComponent<Quiet>();
    object.AddComponent(std::make_unique<Probe>(&journal, "untyped"));
    object.AddComponent<Quiet>();
    auto& doomed = world.CreateObject("Doomed").AddComponent<Probe>(&journal, "doomed");
    Frames(1);
    journal.clear();
    bool once = true;
    first.onUpdate = [&] {
        if (!std::exchange(once, false)) {
            return;
        }
        world.Destroy(doomed.gameObject());
        world.CreateObject("Late").AddComponent<Probe>(&journal, "late");
    };
    Frames(1);
    EXPECT_EQ(journal, (Journal{"first.Update", "late.Create", "late.Enable", "untyped.Update",
                                "doomed.Update", "first.LateUpdate", "untyped.LateUpdate",
                                "doomed.LateUpdate", "doomed.Disable", "doomed.Destroy"}));
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (Journal{"late.Start", "first.Update", "untyped.Update", "late.Update",
                                "first.LateUpdate", "untyped.LateUpdate", "late.LateUpdate"}));
}

// A disabled or deactivated component leaves the steps and comes back to its place in the order.
TEST_F(FrameStepLists, DisabledAndDeactivatedComponentsSkipTheirStepsAndComeBackInOrder) {
    using testing_support::Probe;
    auto& a = world.CreateObject("A").AddComponent<Probe>(&journal, "a");
    engine::GameObject& b = world.CreateObject("B");
    b.AddComponent<Probe>(&journal, "b");
    auto& c = world.CreateObject("C").AddComponent<Probe>(&journal, "c");
    Frames(1);
    a.SetEnabled(false);
    b.SetActive(false);
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (Journal{"c.Update", "c.LateUpdate"}));
    journal.clear();
    b.SetActive(true);
    a.SetEnabled(true);
    c.onUpdate = [&] { b.SetActive(false); };
    Frames(1);
    EXPECT_EQ(journal, (Journal{"b.Enable", "a.Enable", "a.Update", "b.Update", "c.Update",
                                "b.Disable", "a.LateUpdate", "c.LateUpdate"}));
}

}  // namespace
