/*
 * Checks how Instance() finds a singleton component in the scene, remembers it, and reports a
 * missing or doubled one. The first successful access searches and logs, and later ones reuse the
 * result until the scene changes. An access that finds nothing raises an error and is not
 * remembered. The last test covers the animator hashes, which are filled by a scene load.
 */
#include <gtest/gtest.h>

#include "core/animator_hashes.hpp"
#include "core/observer.hpp"
#include "core/register.hpp"
#include "engine/base/name_hash.hpp"
#include "support/test_world.hpp"

namespace {

using Templates::Observer;

// A singleton on the pooler's own base class. Its declared name, not the C++ class name, is what
// the log line shows.
class Pool : public ObjectPoolerSingleton::PoolerSingleton<Pool> {
public:
    ENGINE_TYPE_NAME("ObjectPooler")
};

class Singletons : public testing_support::TestWorld {};

TEST_F(Singletons, MissingInstanceRaisesWithTheTypeNameAndTriesAgainNextTime) {
    try {
        Observer::Instance();
        FAIL() << "expected an error";
    } catch (const engine::Error& e) {
        // The message says that no singleton of the named type was found in the scene.
        EXPECT_STREQ(e.what(), "В сцене не найдено синглтона Templates.Observer");
    }
    auto& hub = world.CreateObject("Hub").AddComponent<Observer>();
    // The same call succeeds once an instance exists, so the earlier failure was not cached.
    EXPECT_EQ(&Observer::Instance(), &hub);
}

TEST_F(Singletons, TwoInstancesLogOnceOnFirstAccessAndTheFirstIsKept) {
    auto& first = world.CreateObject("Hub A").AddComponent<Observer>();
    world.CreateObject("Hub B").AddComponent<Observer>();
    EXPECT_EQ(&Observer::Instance(), &first);
    EXPECT_EQ(&Observer::Instance(), &first);
    // Both counts stay at one after two accesses, because the second access does not search again.
    EXPECT_EQ(log->Count("В сцене найдено несколько синглтонов."), 1u);
    EXPECT_EQ(log->Count("Set component Templates.Observer in Hub A GameObject as "
                         "Templates.Observer Singleton."),
              1u);
}

TEST_F(Singletons, SceneChangeFindsTheNewScenesInstanceAndLogsAgain) {
    world.AddScene("Level",
                   [this](engine::Scene&) { world.CreateObject("Hub").AddComponent<Observer>(); });
    world.LoadScene("Level");
    Observer* old = &Observer::Instance();
    // The reference turns empty when its object is destroyed. Comparing addresses alone would
    // prove nothing, as the new component may be placed where the old one was.
    engine::Ref<Observer> oldRef = old;
    world.LoadScene("Level");
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(&Observer::Instance(), world.FindObjectOfType<Observer>());
    EXPECT_EQ(log->Count("Set component Templates.Observer in Hub GameObject as "
                         "Templates.Observer Singleton."),
              2u);
}

TEST_F(Singletons, InactiveObjectsAreNotFound) {
    // The component exists, but its object is switched off, so the search passes it over and the
    // access raises the error.
    world.CreateObject("Hidden").AddComponent<Observer>().gameObject().SetActive(false);
    EXPECT_THROW(Observer::Instance(), engine::Error);
}

TEST_F(Singletons, PoolerSingletonHasItsOwnCache) {
    auto& pool = world.CreateObject("Pool").AddComponent<Pool>();
    EXPECT_EQ(&Pool::Instance(), &pool);
    EXPECT_TRUE(
        log->Contains("Set component ObjectPooler in Pool GameObject as ObjectPooler "
                      "Singleton."));
}

TEST_F(Singletons, AnimatorHashesFillAfterTheFirstSceneLoad) {
    using Templates::Constants::AnimatorHashes;
    Templates::RegisterCore(world);
    // Registration alone computes nothing: the hash reads 0 until a scene has been loaded, so code
    // that runs earlier would get 0.
    EXPECT_EQ(AnimatorHashes::FinishStarPopup(), 0);
    // An empty scene is enough, since it is the load itself that fills the hashes.
    world.AddScene("First", [](engine::Scene&) {});
    world.LoadScene("First");
    EXPECT_EQ(AnimatorHashes::FinishStarPopup(), engine::NameHash("FinishStarPopup"));
    EXPECT_EQ(AnimatorHashes::Idle(), engine::NameHash("Idle"));
    EXPECT_NE(AnimatorHashes::Idle(), AnimatorHashes::FinishStarPopup());
}

}  // namespace
