#pragma once

#include <vector>

#include "engine/base/math.hpp"
#include "engine/world/component.hpp"
#include "engine/world/frame_phase.hpp"

namespace engine {

template <class T>
class TypeBuilder;

// A burst of particles thrown from the object's position in game time. Play starts a new burst
// (restarting one that is still playing); the particles live for startLifetime seconds. They move
// in world space, stepped once a frame after the frame's updates while the system is active and
// enabled; Stop removes the live ones.
class ParticleSystem : public Component {
public:
    ENGINE_TYPE_NAME("ParticleSystem")
    static void Reflect(TypeBuilder<ParticleSystem>& type);

    int burstCount = 20;
    float startLifetime = 1;
    float startSpeed = 2;
    float startSize = 0.2f;
    Color startColor = Color::White();
    float gravity = 0;  // world units per second squared, pulling down

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0;
    };

    void Play();
    void Stop();
    bool isPlaying() const;
    // How many bursts Play has started since creation.
    int playCount() const;
    const std::vector<Particle>& particles() const;

    // One step of the given seconds of game time; the particle service calls it.
    void Advance(float seconds);

    void OnCreate() override;

private:
    std::vector<Particle> particles_;
    int playCount_ = 0;
};

template <class T, WorldService Slot>
class SteppedComponents;
// The world's particle step: every particle system, once a frame after the frame's updates
// (stepped_components.hpp).
using ParticleSimulation = SteppedComponents<ParticleSystem, WorldService::Particles>;

}  // namespace engine
