/*
 * Checks ray casts, sphere overlaps and trigger entry callbacks against shapes whose distances can
 * be worked out by hand, and then against a plain loop over the colliders. A test places objects
 * through the fixture's helpers, queries the world's physics extension directly or runs frames,
 * and reads the outcome as object names or as lines in a shared journal. Triggers are noticed only
 * while frames run, so journal checks come after Frames, while queries answer at once. The last
 * two tests compare hits and overlap lists with the engine's own exact shape tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_shapes.hpp"
#include "support/counting_allocator.hpp"
#include "support/test_world.hpp"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::Quat;
using engine::Ray;
using engine::RaycastHit;
using engine::SphereCollider;
using engine::Vec3;

// Layer indices, not masks: a mask has the bit 1 << kGround set, which is 8 for layer 3.
constexpr int kGround = 3;
constexpr int kDancers = 6;

// The base class makes the world before this class's members are initialised, so the physics
// reference below can be bound in place and is used by each test without further setup.
class Physics : public testing_support::TestWorld {
protected:
    engine::Physics& physics = world.Extension<engine::Physics>();

    // Size is the full extent, not the half: a box of height 1 at y 0 has its top at y 0.5. The
    // object is placed before the collider is added, and the returned reference lets a test change
    // the shape later or reach its object.
    BoxCollider& Box(const std::string& name, Vec3 position, Vec3 size, int layer = 0) {
        engine::GameObject& object = world.CreateObject(name);
        object.SetLayer(layer);
        object.transform().SetPosition(position);
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }
    // Works like Box, with a radius before scaling, and returns the collider so that a test can
    // move, disable or resize it.
    SphereCollider& Sphere(const std::string& name, Vec3 position, float radius, int layer = 0) {
        engine::GameObject& object = world.CreateObject(name);
        object.SetLayer(layer);
        object.transform().SetPosition(position);
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        return sphere;
    }
    // Turns a cast into a name that can be compared in one line. On a miss it returns "miss" and
    // leaves the distance as it was, so a caller that reads the distance must know that the cast
    // hit. An object must therefore not be named "miss".
    std::string Cast(const Ray& ray, float length, int mask, float* distance = nullptr) {
        RaycastHit hit;
        if (!physics.Raycast(ray, hit, length, mask)) {
            return "miss";
        }
        if (distance != nullptr) {
            *distance = hit.distance;
        }
        return hit.collider->gameObject().name();
    }
    // Keeps the order of the colliders it is given, so comparing the names checks the order of an
    // answer as well as its content.
    static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (Collider* collider : colliders) {
            names.push_back(collider->gameObject().name());
        }
        return names;
    }
};

TEST_F(Physics, RaycastFindsTheNearestHitOnTheMaskedLayersWithinTheLength) {
    // Made farthest first, so that creation order cannot pass for nearness.
    Box("Ground", {0, 0, 0}, {10, 1, 10}, kGround);
    Sphere("Dancer", {0, 1, 0}, 0.5f, kDancers);
    Box("Helper", {0, 5, 0}, {1, 1, 1}, engine::PhysicsLayers::IgnoreRaycast);
    // From y 10 straight down the tops lie at 5.5 for Helper, 1.5 for Dancer and 0.5 for Ground,
    // which gives the distances 4.5, 8.5 and 9.5.
    const Ray down{{0, 10, 0}, {0, -1, 0}};
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float length;
        int mask;
        std::string expected;
        float distance;
    };
    // The default mask must pass over Helper although it is nearest. The length is inclusive: 9.5
    // still reaches the ground and 9.4 does not, and 8.0 ends before Dancer at 8.5. Layer 7 holds
    // no object, so even an endless ray misses.
    const Case cases[] = {
        {inf, engine::PhysicsLayers::DefaultRaycastLayers, "Dancer", 8.5f},
        {inf, engine::PhysicsLayers::AllLayers, "Helper", 4.5f},
        {100, 1 << kGround, "Ground", 9.5f},
        {9.5f, 1 << kGround, "Ground", 9.5f},
        {9.4f, 1 << kGround, "miss", 0},
        {8.0f, engine::PhysicsLayers::DefaultRaycastLayers, "miss", 0},
        {inf, 1 << 7, "miss", 0},
    };
    for (const Case& c : cases) {
        float distance = -1;
        EXPECT_EQ(Cast(down, c.length, c.mask, &distance), c.expected)
            << "length " << c.length << " mask " << c.mask;
        if (c.expected != "miss") {
            EXPECT_NEAR(distance, c.distance, 1e-4f) << c.expected;
        }
    }
}

TEST_F(Physics, RaycastReportsPointAndNormalAndHitsFromInside) {
    Box("Wall", {5, 0, 0}, {2, 2, 2});
    RaycastHit hit;
    // The wall's near face is at x 5 - 1 = 4. The direction has length 2, so a distance counted in
    // multiples of it would come out as 2; the expected 4 shows that distances are in world units.
    ASSERT_TRUE(physics.Raycast({{0, 0.5f, 0}, {2, 0, 0}}, hit)) << "direction need not be unit";
    EXPECT_NEAR(hit.distance, 4, 1e-5f);
    EXPECT_NEAR(hit.point.x, 4, 1e-5f);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-5f);
    // This ray starts at the wall's centre. Starting inside counts as a hit at distance 0, with
    // the hit point at the origin of the ray.
    ASSERT_TRUE(physics.Raycast({{5, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.distance, 0);
    EXPECT_EQ(hit.point, (Vec3{5, 0, 0}));
    EXPECT_FALSE(physics.Raycast({{0, 0, 0}, {-1, 0, 0}}, hit)) << "wall behind the ray";
}

TEST_F(Physics, RaycastFollowsRotationScaleAndCentre) {
    BoxCollider& turned = Box("Turned", {0, 0, 0}, {1, 1, 1});
    // Turned by 45 degrees about y, the unit box points a corner at the ray. Half its diagonal is
    // the root of 0.5, about 0.707, so the hit comes at about 4.293 instead of 4.5.
    turned.transform().SetRotation(Quat::Euler({0, 45, 0}));
    SphereCollider& tall = Sphere("Tall", {0, 0, 10}, 0.5f);
    // A ball stays a ball under uneven scale: the largest factor, 3, makes the radius 1.5, and 5 -
    // 1.5 gives the 3.5 expected below.
    tall.transform().SetLocalScale({1, 3, 0.5f});
    BoxCollider& offset = Box("Offset", {20, 0, 0}, {1, 1, 1});
    // The centre is in local space and scales with the object: 2 * 2 puts it at y 4. The half
    // height becomes 0.5 * 2 = 1, so the top is at y 5.
    offset.SetCenter({0, 2, 0});
    offset.transform().SetLocalScale({2, 2, 2});
    float distance = 0;
    // A mask of -1 has all bits set, so no layer is left out.
    EXPECT_EQ(Cast({{-5, 0, 0}, {1, 0, 0}}, 100, -1, &distance), "Turned");
    EXPECT_NEAR(distance, 5 - std::sqrt(0.5f), 1e-4f) << "the box's corner faces the ray";
    EXPECT_EQ(Cast({{-5, 0, 10}, {1, 0, 0}}, 100, -1, &distance), "Tall");
    EXPECT_NEAR(distance, 3.5f, 1e-4f) << "radius scaled by the largest axis";
    EXPECT_EQ(Cast({{20, 10, 0}, {0, -1, 0}}, 100, -1, &distance), "Offset");
    EXPECT_NEAR(distance, 5, 1e-4f) << "centre at y 4, half height 1";
    // The length of 5.5 is just past the top at distance 5. Without the scale the top would be at
    // y 2.5, out of reach at distance 7.5.
    EXPECT_EQ(Cast({{20, 10, 0}, {0, -1, 0}}, 5.5f, -1), "Offset");
    EXPECT_EQ(Cast({{21.5f, 10, 0}, {0, -1, 0}}, 100, -1), "miss") << "scaled half width is 1";
}

TEST_F(Physics, InactiveObjectsAndDisabledCollidersTakeNoPart) {
    BoxCollider& hidden = Box("Hidden", {0, 0, 5}, {1, 1, 1});
    SphereCollider& off = Sphere("Off", {0, 0, 3}, 0.5f);
    Box("Far", {0, 0, 9}, {1, 1, 1});
    // The two ways of switching off are tried side by side: one on the whole object, the other on
    // the collider alone. Both shapes stand in front of Far on the ray.
    hidden.gameObject().SetActive(false);
    off.SetEnabled(false);
    EXPECT_EQ(Cast({{0, 0, 0}, {0, 0, 1}}, 100, -1), "Far");
    // The ball spans z 2.5 to 5.5 and would touch both Hidden and Off if they still took part; Far
    // starts at z 8.5.
    EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 4}, 1.5f)), std::vector<std::string>{});
    hidden.gameObject().SetActive(true);
    // Off is still disabled, so Hidden is now nearest. Were Off taking part, its surface at z 2.5
    // would come first.
    EXPECT_EQ(Cast({{0, 0, 0}, {0, 0, 1}}, 100, -1), "Hidden");
}

TEST_F(Physics, OverlapSphereListsTouchingCollidersInCreationOrder) {
    // Its surface is at 2 - 0.5 = 1.5, exactly the radius of the query, so bare contact counts as
    // touching. It is made first although Near is closer, which tells creation order from
    // nearness.
    Sphere("Third", {2, 0, 0}, 0.5f, kDancers);
    Box("Ground", {0, -1, 0}, {10, 1, 10}, kGround).SetTrigger(true);
    Sphere("Near", {0.5f, 0, 0}, 0.5f, kDancers);
    Sphere("Away", {3.1f, 0, 0}, 0.5f, kDancers);
    BoxCollider& diamond = Box("Diamond", {-2.8f, 0, 0}, {2, 2, 2});
    // Turned by 45 degrees its corner reaches 1.41 towards the ball, where a square would not.
    diamond.transform().SetRotation(Quat::Euler({0, 0, 45}));
    // Ground is listed although it is a trigger, so overlap queries do not leave triggers out.
    // Away stays 2.6 from the centre and is not listed.
    EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 0}, 1.5f)),
              (std::vector<std::string>{"Third", "Ground", "Near", "Diamond"}));
    EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 0}, 1.5f, 1 << kDancers)),
              (std::vector<std::string>{"Third", "Near"}));
    diamond.transform().SetRotation(Quat::Identity());
    // Only Diamond is on layer 0. Turned back, its face is at x -2.8 + 1 = -1.8, beyond the radius
    // of 1.5.
    EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 0}, 1.5f, 1 << 0)), std::vector<std::string>{});
}

// Writes each trigger entry it hears as "object<-entering object".
class EntryLog : public engine::Component {
public:
    ENGINE_TYPE_NAME("Tests.EntryLog")
    explicit EntryLog(std::vector<std::string>* journal) : journal_(journal) {}
    // The receiver's own object comes first and the entering one second, so the journal shows both
    // who was told and about whom.
    void OnTriggerEnter(Collider& other) override {
        journal_->push_back(gameObject().name() + "<-" + other.gameObject().name());
    }

private:
    // Not owned: the list must outlive the component.
    std::vector<std::string>* journal_;
};

using Journal = std::vector<std::string>;

TEST_F(Physics, TriggerEntryFiresOncePerEntryOnBothObjects) {
    BoxCollider& finish = Box("Finish", {0, 0, 0}, {2, 2, 2});
    finish.SetTrigger(true);
    finish.gameObject().AddComponent<EntryLog>(&journal);
    // A second, disabled log on the same object. If disabled components were told of entries too,
    // the journal would hold Finish's line twice.
    finish.gameObject().AddComponent<EntryLog>(&journal).SetEnabled(false);
    SphereCollider& player = Sphere("Player", {5, 0, 0}, 0.5f);
    player.gameObject().AddComponent<EntryLog>(&journal);
    Frames(5);
    EXPECT_TRUE(journal.empty());
    // The box ends at x 1 and the ball now reaches 1.4 - 0.5 = 0.9, so they overlap. At 1.6 below
    // it reaches only 1.1 and has left.
    player.transform().SetPosition({1.4f, 0, 0});
    Frames(10);
    EXPECT_EQ(journal, (Journal{"Finish<-Player", "Player<-Finish"}))
        << "once, however many steps it stays";
    player.transform().SetPosition({1.6f, 0, 0});
    Frames(3);
    player.transform().SetPosition({0, 0, 0});
    Frames(3);
    // Each entry writes two lines, one per object, so two entries make four.
    EXPECT_EQ(journal.size(), 4u) << "a new entry after leaving";
    EXPECT_TRUE(Errors().empty());
}

TEST_F(Physics, DestroyedOrReactivatedCollidersEnterAgain) {
    BoxCollider& finish = Box("Finish", {0, 0, 0}, {2, 2, 2});
    finish.SetTrigger(true);
    finish.gameObject().AddComponent<EntryLog>(&journal);
    SphereCollider& first = Sphere("First", {0, 0, 0}, 0.5f);
    Frames(3);
    ASSERT_EQ(journal, (Journal{"Finish<-First"}));
    // Destroying the collider inside the trigger must end the overlap without leaving a remembered
    // pair behind that could silence the next object.
    world.Destroy(first.gameObject());
    Frames(3);
    // The new object may take the freed slot; it still counts as a new entry.
    SphereCollider& second = Sphere("Second", {0, 0, 0}, 0.5f);
    Frames(3);
    // Frames run while the object is off, so the trigger sees it gone; switching it on in the same
    // place then counts as a fresh entry and gives the third line.
    second.gameObject().SetActive(false);
    Frames(3);
    second.gameObject().SetActive(true);
    Frames(3);
    EXPECT_EQ(journal, (Journal{"Finish<-First", "Finish<-Second", "Finish<-Second"}));
}

TEST_F(Physics, TriggerOverlapOfEachShapePair) {
    struct Case {
        const char* name;
        bool sphere;
        Vec3 position;
        bool enters;
    };
    // The trigger is a unit cube turned 45 degrees about z: a diamond reaching 0.707 along x, y.
    const Case cases[] = {
        {"box beside the diamond's side", false, {1.15f, 1.15f, 0}, false},
        {"box over the diamond's corner", false, {0.9f, 0, 0}, true},
        {"ball short of the corner", true, {1.25f, 0, 0}, false},
        {"ball on the corner", true, {1.2f, 0, 0}, true},
    };
    BoxCollider& trigger = Box("Trigger", {0, 0, 0}, {1, 1, 1});
    trigger.SetTrigger(true);
    trigger.transform().SetRotation(Quat::Euler({0, 0, 45}));
    trigger.gameObject().AddComponent<EntryLog>(&journal);
    for (const Case& c : cases) {
        journal.clear();
        // The cast gives both branches the common type Collider&; a ball and a box reference alone
        // have no common type for the conditional.
        Collider& other = c.sphere ? static_cast<Collider&>(Sphere("Other", c.position, 0.5f))
                                   : Box("Other", c.position, {1, 1, 1});
        Frames(3);
        EXPECT_EQ(!journal.empty(), c.enters) << c.name;
        world.Destroy(other.gameObject());
        // A frame without the object lets its removal settle, so the next case starts with the
        // trigger empty.
        Frames(1);
    }
    // Two triggers that meet report the pair once, each to the other.
    journal.clear();
    SphereCollider& ball = Sphere("Ball", {0, 0, 0}, 0.5f);
    ball.SetTrigger(true);
    ball.gameObject().AddComponent<EntryLog>(&journal);
    Frames(3);
    EXPECT_EQ(journal, (Journal{"Trigger<-Ball", "Ball<-Trigger"}));
}

// Casts the pointer ray every frame, as the drag controller does.
class RayEveryFrame : public engine::Component {
public:
    ENGINE_TYPE_NAME("Tests.RayEveryFrame")
    int hits = 0;
    void OnUpdate() override {
        RaycastHit hit;
        // The extension is looked up on each update as a component would do it, so the allocation
        // test below covers the lookup as well as the cast.
        hits += world().Extension<engine::Physics>().Raycast({{0, 10, 0}, {0, -1, 0}}, hit) ? 1 : 0;
    }
};

// Shapes are kept between queries: every way a shape can move or change shows in the next cast.
TEST_F(Physics, KeptShapesFollowEveryChangeOfTransformParentAndShape) {
    engine::GameObject& board = world.CreateObject("Board");
    BoxCollider& box = Box("Tile", {0, 0, 0}, {1, 1, 1});
    box.transform().SetParent(&board.transform());
    // The ray falls at x 3, while the tile covers x -0.5 to 0.5, so the first cast misses. It also
    // makes the service read the shape once before anything moves.
    const Ray down{{3, 10, 0}, {0, -1, 0}};
    EXPECT_EQ(Cast(down, 100, -1), "miss");
    board.transform().SetPosition({3, 0, 0});
    EXPECT_EQ(Cast(down, 100, -1), "Tile") << "the parent moved";
    float distance = 0;
    // Height 4 puts the top at y 2, hence distance 8. Moving the centre up by 1 then makes it 3
    // and 7, and halving the parent's y scale makes it 1.5 and 8.5.
    box.SetSize({1, 4, 1});
    Cast(down, 100, -1, &distance);
    EXPECT_FLOAT_EQ(distance, 8) << "the size changed";
    box.SetCenter({0, 1, 0});
    Cast(down, 100, -1, &distance);
    EXPECT_FLOAT_EQ(distance, 7) << "the centre changed";
    board.transform().SetLocalScale({1, 0.5f, 1});
    Cast(down, 100, -1, &distance);
    EXPECT_FLOAT_EQ(distance, 8.5f) << "the parent's scale changed";
    // With false the tile keeps its local position rather than its world one, so it drops back to
    // x 0 and the ray at x 3 misses.
    box.transform().SetParent(nullptr, false);
    EXPECT_EQ(Cast(down, 100, -1), "miss") << "the tile left its parent";
}

// The list the physics service keeps answers in creation order, also for a collider whose object
// was inactive when it was made and is switched on later.
TEST_F(Physics, CollidersSwitchedOnLaterKeepTheirCreationOrderAndTriggersCanBeSetInPlay) {
    Box("First", {0, 0, 0}, {1, 1, 1});
    engine::GameObject& late = world.CreateObject("Second");
    // Switched off before the collider is added, so the collider begins life inactive and must
    // still get its place between First and Third.
    late.SetActive(false);
    late.AddComponent<BoxCollider>();
    Box("Third", {0, 0, 0}, {1, 1, 1});
    EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 0}, 0.1f)), (Journal{"First", "Third"}));
    late.SetActive(true);
    EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 0}, 0.1f)), (Journal{"First", "Second", "Third"}));
    std::vector<Collider*> kept;
    EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 0.1f, kept), 3u);

    SphereCollider& player = Sphere("Player", {0, 0, 0}, 0.5f);
    player.gameObject().AddComponent<EntryLog>(&journal);
    Frames(3);
    EXPECT_TRUE(journal.empty()) << "no trigger yet";
    // The test counts on the object outliving this call, because the next line still reaches its
    // collider. Making that collider a trigger must not bring it back into the overlap checks.
    world.Destroy(late);
    late.GetComponent<BoxCollider>()->SetTrigger(true);
    Frames(2);
    EXPECT_TRUE(journal.empty()) << "a trigger destroyed with its object";
    // Player already overlaps this box, so turning it into a trigger in place must report the
    // entry without any movement.
    world.FindObjectOfType<BoxCollider>()->SetTrigger(true);
    Frames(2);
    EXPECT_EQ(journal, (Journal{"Player<-First"}));
    // First, Third and Player remain; the destroyed Second is no longer counted.
    EXPECT_EQ(physics.colliderCount(), 3u);
}

TEST_F(Physics, SteadyStepsAndRayCastsAllocateNothing) {
    for (int i = 0; i < 50; ++i) {
        float x = static_cast<float>(i % 10);
        float z = static_cast<float>(i / 10);
        Box("Platform", {x, 0, z}, {1, 0.2f, 1}, kGround);
        Sphere("Dancer", {x, 0.5f, z}, 0.4f, kDancers);
    }
    BoxCollider& finish = Box("Finish", {0, 0.5f, 0}, {2, 2, 2});
    finish.SetTrigger(true);
    finish.gameObject().AddComponent<EntryLog>(&journal);
    auto& caster = world.CreateObject("Caster").AddComponent<RayEveryFrame>();
    // Lets buffers reach their lasting size and the first entries be reported before counting
    // starts. The journal must be filled by now, or the zero below could come from triggers that
    // never ran.
    Frames(10);
    ASSERT_FALSE(journal.empty());
    testing_support::AllocationCounter counter;
    Frames(60);
    EXPECT_EQ(counter.count(), 0u);
    // One hit in each of the 10 + 60 frames, which shows that the casts really took place while
    // allocations were counted.
    EXPECT_EQ(caster.hits, 70);
}

// The broad test that skips colliders must never skip the one the exact test of every shape
// finds nearest: turned and scaled boxes and balls in a crowd, cast at from many angles, some
// rays running along the axes and some grazing faces.
TEST_F(Physics, RaycastAnswersWhatTestingEveryShapeAnswers) {
    // A 6 by 6 grid 1.5 apart, every third shape a ball. The boxes alternate between layers 0 and
    // 1, so the narrow mask used below leaves some of them out.
    for (int i = 0; i < 36; ++i) {
        const float x = static_cast<float>(i % 6) * 1.5f;
        const float z = static_cast<float>(i / 6) * 1.5f;
        if (i % 3 == 0) {
            Sphere("Ball" + std::to_string(i), {x, 0.3f * static_cast<float>(i % 4), z},
                   0.4f + 0.1f * static_cast<float>(i % 5));
            continue;
        }
        BoxCollider& box = Box("Box" + std::to_string(i), {x, 0, z},
                               {1, 0.5f + 0.25f * static_cast<float>(i % 3), 0.8f}, i % 2);
        box.transform().SetLocalEulerAngles(
            {7.0f * static_cast<float>(i % 5), 13.0f * static_cast<float>(i), 0});
        box.transform().SetLocalScale({1, 1 + 0.2f * static_cast<float>(i % 4), 1});
        box.SetCenter({0, 0.1f * static_cast<float>(i % 3), 0});
    }
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        const float a = static_cast<float>(i) * 0.37f;
        const Vec3 origin{4 + 9 * std::cos(a), static_cast<float>(i % 7) - 1.5f,
                          4 + 9 * std::sin(a * 1.3f)};
        const Vec3 target{static_cast<float>(i % 9) * 1.1f - 0.5f,
                          0.25f * static_cast<float>(i % 3), static_cast<float>(i % 11) * 0.8f};
        // In each ten rays one runs along x and one along y; the others aim into the crowd with a
        // direction that is not unit length. Zero components are a classic trap for tests of a ray
        // against bounds.
        const Vec3 direction =
            i % 10 == 0 ? Vec3{-1, 0, 0} : (i % 10 == 1 ? Vec3{0, -1, 0} : target - origin);
        const Ray ray{origin, direction};
        const float length = i % 4 == 0 ? 6.0f : std::numeric_limits<float>::infinity();
        const int mask = i % 5 == 0 ? 1 : engine::PhysicsLayers::DefaultRaycastLayers;
        // The direct shape test gets the unit direction so that its distances compare with the
        // length and with the hit's distance. Raycast gets the raw direction and must reach the
        // same result.
        const Ray unit{origin, direction.Normalized()};
        Collider* nearest = nullptr;
        float best = 0;
        for (Collider* collider : world.FindObjectsOfType<Collider>()) {
            if (((static_cast<unsigned>(mask) >> collider->gameObject().layer()) & 1u) == 0) {
                continue;
            }
            auto shapeHit = engine::Intersect(unit, collider->worldShape());
            // Uses the same inclusive length as Raycast. The strict comparison keeps the collider
            // listed first when two are equally near.
            if (shapeHit && shapeHit->distance <= length &&
                (nearest == nullptr || shapeHit->distance < best)) {
                nearest = collider;
                best = shapeHit->distance;
            }
        }
        RaycastHit hit;
        const bool found = physics.Raycast(ray, hit, length, mask);
        ASSERT_EQ(found, nearest != nullptr) << "ray " << i;
        if (found) {
            ++hits;
            EXPECT_EQ(hit.collider, nearest) << "ray " << i;
            EXPECT_FLOAT_EQ(hit.distance, best) << "ray " << i;
        }
    }
    // Guards against a scene in which nearly all rays miss and the comparison proves little.
    EXPECT_GT(hits, 100);
}

// Colliders kept in the service's tree answer as testing every shape does after every kind of
// move between queries: parents carried far, colliders nudged within a frame, shapes resized and
// turned, colliders switched off and destroyed.
TEST_F(Physics, QueriesAnswerWhatTestingEveryShapeAnswersAfterMoves) {
    std::vector<engine::GameObject*> boards;
    for (int b = 0; b < 3; ++b) {
        boards.push_back(&world.CreateObject("Board" + std::to_string(b)));
    }
    std::vector<Collider*> colliders;
    for (int i = 0; i < 60; ++i) {
        const Vec3 at{static_cast<float>(i % 8) * 1.7f, 0, static_cast<float>(i / 8) * 1.7f};
        Collider& made = i % 4 == 0
                             ? static_cast<Collider&>(Sphere("S" + std::to_string(i), at, 0.5f))
                             : Box("B" + std::to_string(i), at, {1, 1, 1});
        made.transform().SetParent(&boards[static_cast<std::size_t>(i % 3)]->transform());
        colliders.push_back(&made);
    }
    // The round shifts the angles, so each round casts other rays. Both reference loops take the
    // colliders from the world, and the overlap comparison also demands the same order.
    auto check = [&](int round) {
        for (int i = 0; i < 60; ++i) {
            const float a = static_cast<float>(i + round * 7) * 0.41f;
            const Vec3 origin{6 + 14 * std::cos(a), 3.0f + static_cast<float>(i % 3),
                              6 + 14 * std::sin(a)};
            const Vec3 target{static_cast<float>(i % 9) * 1.4f, 0,
                              static_cast<float>(i % 7) * 1.6f};
            const Ray unit{origin, (target - origin).Normalized()};
            Collider* nearest = nullptr;
            float best = 0;
            for (Collider* collider : world.FindObjectsOfType<Collider>()) {
                auto shapeHit = engine::Intersect(unit, collider->worldShape());
                if (shapeHit && (nearest == nullptr || shapeHit->distance < best)) {
                    nearest = collider;
                    best = shapeHit->distance;
                }
            }
            RaycastHit hit;
            ASSERT_EQ(physics.Raycast(unit, hit, std::numeric_limits<float>::infinity(), -1),
                      nearest != nullptr)
                << "round " << round << " ray " << i;
            if (nearest != nullptr) {
                EXPECT_EQ(hit.collider, nearest) << "round " << round << " ray " << i;
            }
            const Vec3 center = target + Vec3{0, 0.3f, 0};
            std::vector<Collider*> touching;
            for (Collider* collider : world.FindObjectsOfType<Collider>()) {
                if (engine::Overlaps(engine::WorldShape{engine::Ball{center, 1.2f}},
                                     collider->worldShape())) {
                    touching.push_back(collider);
                }
            }
            EXPECT_EQ(physics.OverlapSphere(center, 1.2f), touching)
                << "round " << round << " ball " << i;
        }
    };
    // Queries once before anything moves, so the later rounds meet shapes the service has already
    // seen and must notice as changed.
    check(0);
    for (int round = 1; round <= 6; ++round) {
        const float step = static_cast<float>(round);
        boards[static_cast<std::size_t>(round % 3)]->transform().SetPosition(
            {step * 0.9f - 3, 0, 4 - step * 1.3f});
        // Starts at the round's number and takes every fifth collider: round 1 changes 1, 6, 11
        // and so on, giving a different set in each of the first five rounds.
        for (std::size_t i = static_cast<std::size_t>(round); i < colliders.size(); i += 5) {
            Collider& collider = *colliders[i];
            collider.transform().SetLocalPosition(collider.transform().localPosition() +
                                                  Vec3{0.05f * step, 0, -0.3f * step});
            if (auto* box = dynamic_cast<BoxCollider*>(&collider)) {
                box->SetSize({1 + 0.3f * step, 1, 0.6f});
                box->transform().SetLocalEulerAngles({0, 17 * step, 0});
            } else {
                static_cast<SphereCollider&>(collider).SetRadius(0.3f + 0.1f * step);
            }
        }
        // Odd rounds switch a collider off. Even rounds ask for one that is already on to be
        // switched on, which must change nothing.
        colliders[static_cast<std::size_t>(round * 3)]->gameObject().SetActive(round % 2 == 0);
        if (round == 4) {
            // The list keeps a pointer to this collider, but no later step uses it: rounds 5 and 6
            // start at 5 and 6 in steps of five, and switch 15 and 18. Changing the step or the
            // index can break that.
            world.Destroy(colliders[7]->gameObject());
        }
        Frames(1);
        check(round);
    }
}

}  // namespace
