/*
 * Exercises the object pooler inside a small test scene: spawning by tag, returning at once or
 * after a delay, and drawing from groups uniformly or by weight. A test fills pools and groups,
 * calls Load to build the scene, and then works through the pooler pointer. Initialisation has run
 * by the time Load returns, so later changes to the lists need InitializePooler again. Random
 * draws are taken from a queue, which makes each pick predictable. Failures are checked twice
 * over, by the exception raised and by the text logged.
 */
#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/errors.hpp"
#include "engine/content/content_model.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/game_object.hpp"
#include "pooling/object_pooler.hpp"
#include "pooling/pool.hpp"
#include "support/test_world.hpp"

namespace {

// A scene with a pooler over pools made in code, each from a one-object template; draws of the
// random source come from a list the test fills.
class PoolerTest : public testing_support::TestWorld {
protected:
    // Builds a pool whose template is a single named object. While nameAsTag is true the pool
    // answers to templateName and tag is ignored; pass false to make tag count.
    std::shared_ptr<Pool> MakePool(const std::string& templateName, const std::string& tag = "",
                                   bool nameAsTag = true) {
        engine::ObjectsFile file;
        file.path = "templates/" + templateName + ".json";
        // The file holds a pointer to the fixture's registry, which is declared before pools and
        // so is destroyed after them.
        file.registry = &registry;
        engine::ObjectSpec root;
        root.id = "root";
        root.name = templateName;
        file.objects.push_back(root);
        auto pool = std::make_shared<Pool>();
        pool->prefab = std::make_shared<engine::ObjectTemplate>(std::move(file));
        pool->poolTag = tag;
        pool->nameAsTag = nameAsTag;
        return pool;
    }

    // Pairs each weight with its pool in the order given, which matters because weighted draws
    // walk the entries in order. A null pool is allowed and stands for an unfilled entry.
    std::shared_ptr<PoolGroup> MakeGroup(
        const std::string& tag, std::vector<std::pair<int, std::shared_ptr<Pool>>> entries) {
        auto group = std::make_shared<PoolGroup>();
        group->groupTag = tag;
        for (auto& [weight, pool] : entries) {
            group->poolsInGroup.push_back({weight, pool});
        }
        return group;
    }

    // Hands the lists to the pooler while the scene is being built, so pools and groups must be
    // filled before this call. The random source is replaced here too, before the first spawn can
    // ask for a number.
    void Load() {
        LoadBuiltScene("Level", [this](engine::Scene&) {
            pooler = &world.CreateObject("Pooler").AddComponent<ObjectPooler>();
            pooler->pools.assign(pools.begin(), pools.end());
            pooler->poolGroups.assign(groups.begin(), groups.end());
            pooler->randomRange = [this](int min, int max) {
                // An unplanned draw fails the test but still answers a value in range, so the run
                // goes on and reports the rest.
                if (draws.empty()) {
                    ADD_FAILURE() << "a draw the test did not plan for, in [" << min << ", " << max
                                  << ")";
                    return min;
                }
                int r = draws.front();
                // The planned number is checked against the range the pooler asked for, lower end
                // included and upper end excluded. A test therefore also fails when the pooler
                // asks for too narrow a range.
                draws.pop_front();
                // An empty range draws its lower end, as the world's source does.
                EXPECT_TRUE(max > min ? r >= min && r < max : r == min);
                return r;
            };
        });
    }

    engine::TypeRegistry registry;
    std::vector<std::shared_ptr<Pool>> pools;
    std::vector<std::shared_ptr<PoolGroup>> groups;
    // Used from the front, one number per draw; fill it just before the spawn that needs it.
    std::deque<int> draws;
    // Null until Load has built the scene.
    ObjectPooler* pooler = nullptr;
};

TEST_F(PoolerTest, FirstSpawnMakesTheHolderAndAnInstanceNamedLikeTheTemplate) {
    pools = {MakePool("CoinUI", "typed tag is ignored")};
    Load();
    engine::GameObject& coin = pooler->SpawnObject("CoinUI");
    EXPECT_EQ(coin.name(), "CoinUI");
    engine::Transform* holder = coin.transform().parent();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->gameObject().name(), "CoinUIPool");
    EXPECT_EQ(holder->parent(), &pooler->transform());
    EXPECT_TRUE(coin.activeSelf());
    EXPECT_TRUE(pooler->IdleObjects("CoinUI").empty());

    // A second spawn with the queue empty makes another instance under the same holder.
    engine::GameObject& second = pooler->SpawnObject("CoinUI");
    EXPECT_NE(&second, &coin);
    EXPECT_EQ(second.transform().parent(), holder);
}

TEST_F(PoolerTest, ReturnedObjectsComeBackInReturnOrderAndOnlyOnce) {
    pools = {MakePool("Coin")};
    Load();
    engine::GameObject& a = pooler->SpawnObject("Coin");
    engine::GameObject& b = pooler->SpawnObject("Coin");
    pooler->ReturnObject(b, "Coin");
    pooler->ReturnObject(a, "Coin");
    // The second return of b must change nothing. If it were queued again, two later spawns would
    // hand out the same object to two users.
    pooler->ReturnObject(b, "Coin");
    EXPECT_EQ(pooler->IdleObjects("Coin"), (std::vector<engine::GameObject*>{&b, &a}));
    EXPECT_FALSE(a.activeSelf());

    EXPECT_EQ(&pooler->SpawnObject("Coin"), &b);
    EXPECT_TRUE(b.activeSelf());
    EXPECT_EQ(&pooler->SpawnObject("Coin", {1, 2, 3}, engine::Quat::Identity()), &a);
    EXPECT_EQ(a.transform().position(), (engine::Vec3{1, 2, 3}));
    EXPECT_TRUE(pooler->IdleObjects("Coin").empty());
}

TEST_F(PoolerTest, AMissingTagLogsAndRaises) {
    pools = {MakePool("Coin")};
    Load();
    EXPECT_THROW(pooler->SpawnObject("Gem"), engine::KeyNotFoundError);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Threse is no pool with pooltag == Gem"});
    // No draw is planned, so this also shows that the missing group is noticed before a random
    // number is asked for.
    EXPECT_THROW(pooler->SpawnRandomObject("none"), engine::KeyNotFoundError);
    EXPECT_EQ(Errors().back(), "Threse is no poolgroup with grouptag == none");
}

TEST_F(PoolerTest, DelayedReturnWaitsRealTimeAndSkipsDestroyedObjects) {
    pools = {MakePool("Coin")};
    Load();
    // With game time stopped, only a timer that counts real time can bring the objects back.
    world.time().SetTimeScale(0);
    engine::GameObject& kept = pooler->SpawnObject("Coin");
    engine::GameObject& doomed = pooler->SpawnObject("Coin");
    pooler->DelayedReturnObject(kept, "Coin", 0.5f);
    pooler->DelayedReturnObject(doomed, "Coin", 0.5f);
    world.Destroy(doomed);
    Seconds(0.4);
    EXPECT_TRUE(kept.activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(kept.activeSelf());
    EXPECT_EQ(pooler->IdleObjects("Coin"), std::vector<engine::GameObject*>{&kept});
    EXPECT_TRUE(Errors().empty());

    // A delayed return to an unknown tag logs twice and ends with the missing key.
    engine::GameObject& other = pooler->SpawnObject("Coin");
    pooler->DelayedReturnObject(other, "Nope", 0.1f);
    Seconds(0.2);
    EXPECT_EQ(log->Count("Threse is no pool with pooltag == Nope"), 2u);
    EXPECT_TRUE(other.activeSelf());
}

// A delay that is no number or longer than the timer waits returns nothing, at once or later.
TEST_F(PoolerTest, ADelayedReturnWithADelayOutOfReachIsRefusedBeforeItIsRecorded) {
    pools = {MakePool("Coin")};
    Load();
    engine::GameObject& coin = pooler->SpawnObject("Coin");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinite = std::numeric_limits<float>::infinity();
    // Values that are not finite raise one kind of error, and finite but too long delays the
    // other. The object stays active through all four calls.
    EXPECT_THROW(pooler->DelayedReturnObject(coin, "Coin", nan), engine::ArgumentError);
    EXPECT_THROW(pooler->DelayedReturnObject(coin, "Coin", infinite), engine::ArgumentError);
    EXPECT_THROW(pooler->DelayedReturnObject(coin, "Coin", 1e30f), engine::OutOfRangeError);
    EXPECT_THROW(pooler->DelayedReturnObject(coin, "Coin", 3e6f), engine::OutOfRangeError);
    EXPECT_TRUE(coin.activeSelf());
    pooler->DelayedReturnObject(coin, "Coin", 0.1f);
    Seconds(0.2);
    EXPECT_FALSE(coin.activeSelf()) << "only the valid return was recorded";
    EXPECT_EQ(world.timers().Pending(), 0u);
}

TEST_F(PoolerTest, AutoReturnWithNoDelayHandsOutAnIdleObject) {
    auto pool = MakePool("Spark");
    pool->autoReturn = true;
    pool->autoReturnDelay = 0;
    pools = {pool};
    Load();
    engine::GameObject& spark = pooler->SpawnObject("Spark");
    // The return happens inside SpawnObject, so the caller gets a reference to an object that is
    // already inactive and queued for the next spawn.
    EXPECT_FALSE(spark.activeSelf());
    EXPECT_EQ(pooler->IdleObjects("Spark"), std::vector<engine::GameObject*>{&spark});
}

TEST_F(PoolerTest, WeightedDrawsIncludeBothEnds) {
    auto first = MakePool("A");
    auto second = MakePool("B");
    auto third = MakePool("C");
    pools = {first, second, third};
    groups = {MakeGroup("weighted", {{2, first}, {3, second}, {1, third}}),
              MakeGroup("zeros", {{0, first}, {0, second}, {0, third}}), MakeGroup("empty", {})};
    Load();
    // The draw runs from 0 to the total with both ends included, so there are seven outcomes for a
    // weight of 6. The pick is the first entry whose running sum, here 2, 5 and 6, is at least r;
    // A thus gets three outcomes for a weight of 2.
    EXPECT_EQ(pooler->TotalWeight("weighted"), 6);
    // r in 0..2 picks A, 3..5 picks B, 6 picks C.
    const std::vector<std::pair<int, std::string>> table = {
        {0, "A"}, {2, "A"}, {3, "B"}, {5, "B"}, {6, "C"}};
    for (const auto& [r, name] : table) {
        draws = {r};
        engine::GameObject* spawned = pooler->SpawnWeightedRandomObject("weighted");
        ASSERT_NE(spawned, nullptr);
        EXPECT_EQ(spawned->name(), name) << "r = " << r;
    }
    // With all weights zero the only draw is 0, and the first running sum already reaches it.
    draws = {0};
    EXPECT_EQ(pooler->SpawnWeightedRandomObject("zeros")->name(), "A");

    draws = {0};
    // With no entry to pick, the weighted spawn logs and answers null instead of raising, so
    // callers have to check the pointer.
    EXPECT_EQ(pooler->SpawnWeightedRandomObject("empty", {}, engine::Quat::Identity()), nullptr);
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "Return null with 0 weight. Maybe weight are not assigned."});
}

TEST_F(PoolerTest, AWeightedEntryWithoutAPoolIsAMissingPool) {
    auto first = MakePool("A");
    pools = {first};
    // The running sums are 1 and 2. A draw of 0 lands on the entry without a pool and raises,
    // while 2 passes it and reaches A, so the hole still takes up its share of the weight.
    groups = {MakeGroup("holes", {{1, nullptr}, {1, first}})};
    Load();
    draws = {0};
    EXPECT_THROW(pooler->SpawnWeightedRandomObject("holes"), engine::KeyNotFoundError);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Threse is no pool with pooltag == "});
    draws = {2};
    EXPECT_EQ(pooler->SpawnWeightedRandomObject("holes")->name(), "A");
}

TEST_F(PoolerTest, WeightsAtTheTopOfTheIntegerStopThere) {
    auto first = MakePool("A");
    auto second = MakePool("B");
    pools = {first, second};
    const int top = std::numeric_limits<std::int32_t>::max();
    // The plain sum of these weights would overflow an int, so the total is held at the top value.
    groups = {MakeGroup("heavy", {{top, first}, {top, second}})};
    Load();
    EXPECT_EQ(pooler->TotalWeight("heavy"), top);
    // The upper end of a range is excluded, so top - 1 is the largest number that an int range can
    // yield.
    draws = {top - 1};
    EXPECT_EQ(pooler->SpawnWeightedRandomObject("heavy")->name(), "A");
}

TEST_F(PoolerTest, UniformDrawsIgnoreWeightsAndAnEmptyGroupIsOutOfRange) {
    auto first = MakePool("A");
    auto second = MakePool("B");
    pools = {first, second};
    groups = {MakeGroup("g", {{100, first}, {0, second}}), MakeGroup("empty", {})};
    Load();
    // The draw is an index into the group: 1 gives B despite its weight of 0, where a weighted
    // draw of 1 would give A.
    draws = {1};
    EXPECT_EQ(pooler->SpawnRandomObject("g").name(), "B");
    draws = {0};
    // This spawn answers a reference, so it cannot report an empty group with null as the weighted
    // one does.
    EXPECT_THROW(pooler->SpawnRandomObject("empty"), engine::OutOfRangeError);
}

TEST_F(PoolerTest, TagsComeFromTemplateNamesOrTypedTags) {
    auto named = MakePool("Cube", "ignored");
    auto typed = MakePool("Sphere", "balls", false);
    pools = {named, typed};
    groups = {MakeGroup("g", {{1, named}, {1, typed}})};
    Load();
    EXPECT_EQ(pooler->SpawnObject("balls").name(), "Sphere");
    EXPECT_THROW(pooler->SpawnObject("ignored"), engine::KeyNotFoundError);
    draws = {0, 1};
    EXPECT_EQ(pooler->SpawnRandomObject("g").name(), "Cube");
    EXPECT_EQ(pooler->SpawnRandomObject("g").name(), "Sphere");
}

TEST_F(PoolerTest, UnassignedGroupPoolsAreAddedButReachableOnlyAfterInitialising) {
    auto listed = MakePool("A");
    auto missing = MakePool("B", "b-tag", false);
    pools = {listed};
    // The missing pool sits in both groups, yet it must be logged and added once: after the first
    // group it is already in the list.
    groups = {MakeGroup("one", {{1, listed}, {1, missing}}), MakeGroup("two", {{1, missing}})};
    Load();
    pooler->TryResolveUnassignedPools();
    EXPECT_EQ(log->Count("There is b-tag pool in one pool group, but not in Pools! Added "
                         "automatically."),
              1u);
    EXPECT_EQ(pooler->pools.size(), 2u);
    EXPECT_THROW(pooler->SpawnObject("b-tag"), engine::KeyNotFoundError);
    // Adding to the list does not make the tag known; initialising does. This second run meets A
    // again and still gets as far as B, so a pool from an earlier run is not taken for a
    // duplicate.
    pooler->InitializePooler();
    EXPECT_EQ(pooler->SpawnObject("b-tag").name(), "B");
}

TEST_F(PoolerTest, ADuplicateTagStopsInitialisationAtThatPool) {
    // The first A is registered, the second stops the run, and C is never reached, so its tag
    // stays unknown.
    pools = {MakePool("A"), MakePool("A"), MakePool("C")};
    Load();
    EXPECT_FALSE(Errors().empty());
    EXPECT_EQ(pooler->SpawnObject("A").name(), "A");
    EXPECT_THROW(pooler->SpawnObject("C"), engine::KeyNotFoundError);
}

}  // namespace
