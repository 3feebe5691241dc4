/*
 * Throws bursts of particles from the object's position and moves them until they age out. Play
 * fills the vector, Advance steps it and drops the old ones, and an empty vector is what counts as
 * not playing. OnCreate adds the component to the world's ParticleSimulation, which then does the
 * stepping.
 */
#include "engine/graphics/particle_system.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/reflection/reflection.hpp"
#include "engine/world/stepped_components.hpp"
#include "engine/world/transform.hpp"
#include "engine/world/world.hpp"

namespace engine {

namespace {

// A direction drawn evenly over the unit sphere: a uniform height and a uniform angle about it.
Vec3 RandomDirection(Random& random) {
    float height = random.Range(-1.0f, 1.0f);
    float angle = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    // The radius of the sphere's circle at this height: 0.6 gives 0.8. The max keeps a rounding
    // error near the poles from handing sqrt a negative number.
    float radius = std::sqrt(std::max(0.0f, 1.0f - height * height));
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

}  // namespace

void ParticleSystem::OnCreate() {
    world().Extension<ParticleSimulation>().Add(*this);
    // Room for a burst is made with the scene, so that playing one allocates nothing.
    particles_.reserve(static_cast<std::size_t>(std::max(burstCount, 0)));
}

void ParticleSystem::Play() {
    ++playCount_;
    particles_.clear();
    // A negative count plays as an empty burst; cast to size_t as it stands, it would ask for an
    // enormous reserve.
    int count = std::max(burstCount, 0);
    particles_.reserve(static_cast<std::size_t>(count));
    Vec3 origin = transform().position();
    Random& random = world().random();
    for (int i = 0; i < count; ++i) {
        particles_.push_back({origin, RandomDirection(random) * startSpeed, 0});
    }
}

void ParticleSystem::Stop() {
    particles_.clear();
}

bool ParticleSystem::isPlaying() const {
    return !particles_.empty();
}

int ParticleSystem::playCount() const {
    return playCount_;
}

const std::vector<ParticleSystem::Particle>& ParticleSystem::particles() const {
    return particles_;
}

void ParticleSystem::Advance(float seconds) {
    Vec3 pull{0, -gravity * seconds, 0};
    for (Particle& particle : particles_) {
        particle.age += seconds;
        // Velocity changes before position, so this step already moves at the new speed: with
        // gravity 10 and a step of 0.1, a resting particle reaches -1 and falls 0.1.
        particle.velocity += pull;
        particle.position += particle.velocity * seconds;
    }
    // The lifetime is read at each step, so changing it also affects particles already in flight.
    std::erase_if(particles_,
                  [this](const Particle& particle) { return particle.age >= startLifetime; });
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& type) {
    type.Field<&ParticleSystem::burstCount>("burstCount")
        .Field<&ParticleSystem::startLifetime>("startLifetime")
        .Field<&ParticleSystem::startSpeed>("startSpeed")
        .Field<&ParticleSystem::startSize>("startSize")
        .Field<&ParticleSystem::startColor>("startColor")
        .Field<&ParticleSystem::gravity>("gravity");
}

}  // namespace engine
