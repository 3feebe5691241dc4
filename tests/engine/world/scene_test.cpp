/*
 * Checks how scenes are built, replaced and dropped. Builders are registered with AddScene and run
 * when LoadScene performs the load: at once between frames, or at the end of the frame when asked
 * for during one. The creation steps of what a builder makes wait until it has returned, which the
 * journal shows through a probe that looks for its sibling. The remaining tests cover objects that
 * outlive a load, unknown scenes, failing builders and the hook after the first load.
 */
#include <gtest/gtest.h>

#include "engine/base/errors.hpp"
#include "support/probe.hpp"
#include "support/test_world.hpp"

namespace {

using testing_support::Probe;
using Journal = std::vector<std::string>;

class Scenes : public testing_support::TestWorld {
protected:
    // A scene of two probes whose first looks up the second during its creation step.
    void AddTwoProbeScene(const std::string& name) {
        // The name is captured by copy because the builder runs later, at each load, when the
        // caller's string may be gone.
        world.AddScene(name, [this, name](engine::Scene&) {
            auto& first =
                world.CreateObject("First").AddComponent<Probe>(&journal, name + ".first");
            world.CreateObject("Second").AddComponent<Probe>(&journal, name + ".second");
            // Setting the hook after AddComponent is in time only because the creation step waits
            // for the whole build. The hook then finds two probes, which proves that Second
            // already exists.
            first.onCreate = [this, name] {
                journal.push_back(world.FindObjectsOfType<Probe>().size() == 2 ? "sees both"
                                                                               : "sees one");
            };
        });
    }
};

TEST_F(Scenes, NewSceneIsBuiltWholeBeforeCreationStepsRunInFileOrder) {
    AddTwoProbeScene("Level");
    world.LoadScene("Level");
    EXPECT_EQ(journal, (Journal{"Level.first.Create", "sees both", "Level.first.Enable",
                                "Level.second.Create", "Level.second.Enable"}));
    EXPECT_EQ(world.activeScene().name(), "Level");
    EXPECT_EQ(world.activeScene().buildIndex(), 0);
}

TEST_F(Scenes, LoadDuringAFrameHappensAtItsEndAndTearsTheOldSceneDownInTwoSweeps) {
    AddTwoProbeScene("A");
    AddTwoProbeScene("B");
    // Scenes are numbered from 0 in the order they were added, so this loads A.
    world.LoadScene(0);
    Frames(1);
    journal.clear();
    // The first probe found is A.first, so the load is asked for in the first update of the frame.
    // A still finishes its updates and late updates, then is disabled whole before any of it is
    // destroyed, and only then is B built.
    world.FindObjectOfType<Probe>()->onUpdate = [this] { world.LoadScene("B"); };
    Frames(1);
    EXPECT_EQ(journal,
              (Journal{"A.first.Update", "A.second.Update", "A.first.LateUpdate",
                       "A.second.LateUpdate", "A.first.Disable", "A.second.Disable",
                       "A.first.Destroy", "A.second.Destroy", "B.first.Create", "sees both",
                       "B.first.Enable", "B.second.Create", "B.second.Enable"}));
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal.front(), "B.first.Start") << "start comes in the next frame";
}

TEST_F(Scenes, ObjectsKeptAcrossLoadsSurviveAndStayFindable) {
    AddTwoProbeScene("A");
    AddTwoProbeScene("B");
    world.LoadScene("A");
    engine::GameObject& kit = world.CreateObject("Kit");
    auto& kept = kit.AddComponent<Probe>();
    world.KeepAcrossLoads(kit);
    // The search returns the earliest probe, which belongs to scene A and not to the kit, so this
    // handle must empty when A is replaced.
    engine::Ref<Probe> sceneProbe = world.FindObjectOfType<Probe>();
    world.LoadScene("B");
    EXPECT_FALSE(sceneProbe);
    EXPECT_EQ(&kit.scene(), &world.persistentScene());
    auto found = world.FindObjectsOfType<Probe>();
    // The kept probe plus the two of scene B. The kept one comes first because it was made before
    // B was built.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found.front(), &kept) << "creation order across the loaded scenes";
}

TEST_F(Scenes, UnknownSceneIsAnErrorAndChangesNothing) {
    AddTwoProbeScene("A");
    world.LoadScene("A");
    EXPECT_THROW(world.LoadScene("Missing"), engine::InvalidOperationError);
    // One scene is registered, so index 7 is out of range; a bad index and an unknown name throw
    // different errors, and either leaves A active.
    EXPECT_THROW(world.LoadScene(7), engine::OutOfRangeError);
    EXPECT_EQ(world.activeScene().name(), "A");
}

TEST_F(Scenes, SceneWhoseBuildFailsIsDroppedWhole) {
    world.AddScene("Broken", [this](engine::Scene&) {
        world.CreateObject("Half").AddComponent<Probe>(&journal, "half");
        throw engine::ArgumentError("bad content");
    });
    // A builder's exception does not reach the caller here: it is logged, and the active scene is
    // left without objects.
    world.LoadScene("Broken");
    EXPECT_EQ(Errors(), (std::vector<std::string>{"bad content"}));
    EXPECT_TRUE(journal.empty()) << "no creation step ran for the half-built object";
    EXPECT_TRUE(world.activeScene().objects().empty());
}

TEST_F(Scenes, AfterFirstLoadHookRunsOnceAfterTheCreationSteps) {
    int runs = 0;
    world.AddAfterFirstSceneLoad([&] {
        ++runs;
        journal.push_back("hook");
    });
    AddTwoProbeScene("A");
    world.LoadScene("A");
    world.LoadScene("A");
    EXPECT_EQ(runs, 1);
    // The first load writes five entries, 0 to 4: two creates, two enables and "sees both". The
    // hook therefore lands at index 5, and the second load does not run it again.
    EXPECT_EQ(journal[5], "hook");
}

}  // namespace
