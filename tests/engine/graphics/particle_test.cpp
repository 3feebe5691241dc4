/*
 * An effect hangs below a moved parent object, and the tests step the world's clock to watch its
 * burst leave, age, fall and expire. Particles exist only between a call to Play and either their
 * lifetime or a call to Stop, and the effect counts as playing for just that time. The play count
 * follows calls to Play and is not lowered by anything that ends a burst.
 */
#include <gtest/gtest.h>

#include "engine/graphics/particle_system.hpp"
#include "support/test_world.hpp"

namespace {

using engine::ParticleSystem;
using engine::Vec3;

class Particles : public testing_support::TestWorld {
protected:
    // Declared before the effect, because Make already uses it while the members are being
    // initialised.
    engine::GameObject& holder = world.CreateObject("Platform");
    ParticleSystem& effect = Make();

    ParticleSystem& Make() {
        // The parent at (3, 0, 1) and the child's offset of (0, 1, 0) put the effect at (3, 1, 1)
        // in the world, so a burst that ignored the parent would start in the wrong place.
        holder.transform().SetPosition({3, 0, 1});
        engine::GameObject& child = world.CreateObject("Effect");
        child.transform().SetParent(&holder.transform(), false);
        child.transform().SetLocalPosition({0, 1, 0});
        ParticleSystem& made = child.AddComponent<ParticleSystem>();
        made.burstCount = 12;
        made.startLifetime = 0.5f;
        made.startSpeed = 2;
        return made;
    }
};

TEST_F(Particles, BurstLeavesTheWorldPositionInEveryDirectionAtStartSpeed) {
    EXPECT_FALSE(effect.isPlaying());
    effect.Play();
    ASSERT_EQ(effect.particles().size(), 12u);
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_EQ(effect.playCount(), 1);
    Vec3 origin{3, 1, 1};
    for (const auto& particle : effect.particles()) {
        EXPECT_EQ(particle.position, origin);
        EXPECT_NEAR(particle.velocity.Length(), 2.0f, 1e-4f);
    }
    EXPECT_NE(effect.particles()[0].velocity, effect.particles()[1].velocity);

    // At speed 2 a quarter of a second carries each particle 0.5 from the origin, well before its
    // lifetime of 0.5 seconds is over.
    Seconds(0.25);
    for (const auto& particle : effect.particles()) {
        EXPECT_NEAR(particle.age, 0.25f, 1e-4f);
        EXPECT_NEAR(Vec3::Distance(particle.position, origin), 0.5f, 1e-3f);
    }
}

TEST_F(Particles, ParticlesExpireAfterTheirLifetimeInGameTime) {
    effect.Play();
    // With time stopped, a full second passes without ageing particles that live for half of one.
    world.time().SetTimeScale(0);
    Seconds(1.0);
    EXPECT_TRUE(effect.isPlaying());
    world.time().SetTimeScale(1);
    // Only scaled time counts: 0.45 is still short of 0.5, and the further 0.1 passes it.
    Seconds(0.45);
    EXPECT_TRUE(effect.isPlaying());
    Seconds(0.1);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_TRUE(effect.particles().empty());
    EXPECT_EQ(effect.playCount(), 1);
}

TEST_F(Particles, PlayRestartsTheBurstAndStopClearsIt) {
    effect.Play();
    Seconds(0.25);
    effect.Play();
    // The second burst replaces the first, as adding to it would give 24.
    EXPECT_EQ(effect.particles().size(), 12u);
    EXPECT_EQ(effect.particles()[0].age, 0.0f);
    EXPECT_EQ(effect.playCount(), 2);
    effect.Stop();
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_EQ(effect.playCount(), 2);
}

TEST_F(Particles, GravityPullsParticlesDown) {
    effect.burstCount = 1;
    // Without a starting speed all motion comes from gravity: 10 * 0.25 gives a downward speed of
    // 2.5, and the particle drops below its starting height of 1.
    effect.startSpeed = 0;
    effect.gravity = 10;
    effect.Play();
    Seconds(0.25);
    EXPECT_LT(effect.particles()[0].position.y, 1.0f);
    EXPECT_NEAR(effect.particles()[0].velocity.y, -2.5f, 1e-3f);
}

}  // namespace
