/*
 * Steps a test world frame by frame and checks when components are created, enabled, started,
 * updated, disabled and destroyed. Probes write the steps they receive into one shared journal,
 * which a test compares with the expected sequence or counts, often clearing it first so that only
 * the newest steps are seen. Creation and enabling happen inside the call that causes them, while
 * start and update wait for a frame and destruction for a frame's end. Further tests cover the
 * clocks, logged errors, lookup by type and the transform hierarchy.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/base/errors.hpp"
#include "support/probe.hpp"
#include "support/test_world.hpp"

namespace {

using testing_support::Probe;
using Journal = std::vector<std::string>;

class Lifecycle : public testing_support::TestWorld {};

TEST_F(Lifecycle, ObjectCreatedDuringPlayGetsCreateAndEnableInsideTheCallAndStartNextFrame) {
    engine::GameObject& object = world.CreateObject("A");
    // The flag is set only after AddComponent has returned, by which time Create and Enable are
    // already in the journal.
    object.AddComponent<Probe>(&journal, "a").recordPhysics = true;
    EXPECT_EQ(journal, (Journal{"a.Create", "a.Enable"}));
    Frames(1);
    // 1/60 s is less than one 0.02 s physics step, so the first frame has none.
    EXPECT_EQ(journal, (Journal{"a.Create", "a.Enable", "a.Start", "a.Update", "a.LateUpdate"}));
    journal.clear();
    // The second frame brings game time to 2/60 = 0.033 s, past one physics step of 0.02 s but
    // short of the second at 0.04 s, so exactly one FixedUpdate runs, ahead of the update.
    Frames(1);
    EXPECT_EQ(journal, (Journal{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, PhysicsStepsFollowGameTimeAndStopWithTheTimeScale) {
    world.CreateObject("A").AddComponent<Probe>(&journal, "a").recordPhysics = true;
    runner.RunSeconds(1.0);
    // One second of game time holds 1.0 / 0.02 = 50 physics steps, however many frames it is cut
    // into.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.FixedUpdate"), 50);
    journal.clear();
    // With a scale of 0 game time stands still, so no physics step falls due, yet updates still
    // come once per frame.
    world.time().SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.FixedUpdate"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.Update"), 30);
}

TEST_F(Lifecycle, LongFrameAdvancesGameTimeByAtMostAThirdOfASecond) {
    // Real time takes the whole 5 s but game time is capped, so one long frame cannot bring a
    // burst of physics steps for the full 5 s.
    world.Step(5.0);
    EXPECT_DOUBLE_EQ(world.time().realTime(), 5.0);
    EXPECT_NEAR(world.time().gameTime(), 1.0 / 3.0, 1e-6);
}

TEST_F(Lifecycle, InactiveParentKeepsChildrenFromCreatingUntilActivated) {
    engine::GameObject& parent = world.CreateObject("Parent");
    // The parent is inactive before the child joins it, so the probe is added under an inactive
    // hierarchy and its creation step is held back.
    parent.SetActive(false);
    engine::GameObject& child = world.CreateObject("Child");
    child.transform().SetParent(&parent.transform());
    child.AddComponent<Probe>(&journal, "child");
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(journal.empty());
    // Activation delivers the held-back Create and Enable inside this call, without a frame.
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"child.Create", "child.Enable"}));
    parent.SetActive(false);
    EXPECT_EQ(journal.back(), "child.Disable");
    // The child's own flag is untouched by its parent; only the combined hierarchy state turns
    // false.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
}

TEST_F(Lifecycle, DisabledComponentIsCreatedButNotEnabledOrStarted) {
    engine::GameObject& object = world.CreateObject("A");
    // Inside the build bracket creation steps wait for EndBuild. Without it AddComponent would
    // journal a.Enable before SetEnabled(false) could prevent it.
    world.BeginBuild();
    auto& probe = object.AddComponent<Probe>(&journal, "a");
    probe.SetEnabled(false);
    world.EndBuild();
    Frames(2);
    EXPECT_EQ(journal, (Journal{"a.Create"}));
    // Enabling does not repeat Create, and Start waits for the next frame, which puts it at index
    // 2, right after the two entries already there.
    probe.SetEnabled(true);
    EXPECT_EQ(journal, (Journal{"a.Create", "a.Enable"}));
    Frames(1);
    EXPECT_EQ(journal[2], "a.Start");
    EXPECT_EQ(journal.back(), "a.LateUpdate");
}

TEST_F(Lifecycle, DestructionIsDeferredToTheFrameEndAndEmptiesHandles) {
    engine::GameObject& parent = world.CreateObject("Parent");
    engine::GameObject& child = world.CreateObject("Child");
    child.transform().SetParent(&parent.transform());
    parent.AddComponent<Probe>(&journal, "p");
    child.AddComponent<Probe>(&journal, "c");
    // These handles empty themselves when their targets go. The plain references dangle after the
    // destroying frame, so the later checks use only the handles and the world.
    engine::Ref<engine::GameObject> parentRef = parent;
    engine::Ref<Probe> childProbe = child.GetComponent<Probe>();
    Frames(1);
    journal.clear();

    // Asked for in the middle of the parent's update, the destruction still lets both objects
    // finish the frame. Both are then disabled before either is destroyed, parent first.
    parent.GetComponent<Probe>()->onUpdate = [&] { world.Destroy(parent); };
    Frames(1);
    EXPECT_EQ(journal, (Journal{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.Disable",
                                "c.Disable", "p.Destroy", "c.Destroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childProbe) << "children go with their parent";
    EXPECT_TRUE(world.FindObjectsOfType<Probe>().empty());
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesItsObject) {
    engine::GameObject& object = world.CreateObject("A");
    auto& probe = object.AddComponent<Probe>(&journal, "a");
    world.Destroy(probe);
    Frames(1);
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
    // The one component left is the transform, which cannot be destroyed apart from its object.
    EXPECT_EQ(object.components().size(), 1u);
    EXPECT_THROW(world.Destroy(object.transform()), engine::InvalidOperationError);
}

TEST_F(Lifecycle, ErrorInALifecycleStepIsLoggedAndTheFrameGoesOn) {
    auto& failing = world.CreateObject("A").AddComponent<Probe>(&journal, "a");
    world.CreateObject("B").AddComponent<Probe>(&journal, "b");
    // A throwing update does not switch the component off: it is called again in the second frame,
    // hence two logged errors for two frames.
    failing.onUpdate = [] { throw engine::InvalidOperationError("update failed"); };
    Frames(2);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"update failed", "update failed"}));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.Update"), 2);
}

TEST_F(Lifecycle, FindObjectsOfTypeSeesActiveObjectsInCreationOrder) {
    auto& first = world.CreateObject("First").AddComponent<Probe>();
    auto& hidden = world.CreateObject("Hidden").AddComponent<Probe>();
    auto& disabled = world.CreateObject("Disabled").AddComponent<Probe>();
    // Disabling a component does not hide it from the search; deactivating its object does.
    disabled.SetEnabled(false);
    hidden.gameObject().SetActive(false);
    auto found = world.FindObjectsOfType<Probe>();
    EXPECT_EQ(found, (std::vector<Probe*>{&first, &disabled}));
}

TEST_F(Lifecycle, ReparentingKeepsWorldPlacementAndOrdersSiblings) {
    engine::GameObject& parent = world.CreateObject("Parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    engine::GameObject& a = world.CreateObject("A");
    engine::GameObject& b = world.CreateObject("B");
    a.transform().SetPosition({12, 0, 4});
    // By default the world position is kept and the local one derived from it: (12 - 10) / 2 = 1
    // and (4 - 0) / 2 = 2.
    a.transform().SetParent(&parent.transform());
    // Passing false keeps the local values instead, so b, still at the local origin, lands on the
    // parent's position.
    b.transform().SetParent(&parent.transform(), false);
    EXPECT_EQ(a.transform().localPosition(), (engine::Vec3{1, 0, 2}));
    EXPECT_EQ(a.transform().position(), (engine::Vec3{12, 0, 4}));
    EXPECT_EQ(b.transform().position(), (engine::Vec3{10, 0, 0}));
    // b was attached second; moving it to the front pushes a from index 0 to 1.
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(parent.transform().GetChild(0), &b.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1u);
    EXPECT_EQ(parent.transform().Find("A"), &a.transform());
    // Hanging the parent under its own child would close a cycle, so the call throws.
    EXPECT_THROW(parent.transform().SetParent(&a.transform()), engine::InvalidOperationError);
}

}  // namespace
