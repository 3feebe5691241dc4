#pragma once

#include "gpu/gl.hpp"
#include "gpu/mat4.hpp"
#include "gpu/sprite_batch.hpp"

namespace engine {
class Camera;
class LineRenderer;
class ParticleSystem;
class World;
}  // namespace engine

namespace gpu {

// Particle bursts as soft dots facing the camera, fading over their life, and line renderers as
// strips facing the camera; blended over the scene, tested against its depth.
class EffectsPass {
public:
    explicit EffectsPass(SpriteBatch& batch);

    void Draw(engine::World& world, const engine::Camera& camera, const Mat4& viewProjection,
              FrameStats& stats);

private:
    void AddParticles(const engine::ParticleSystem& system, engine::Vec3 right, engine::Vec3 up);
    void AddLine(const engine::LineRenderer& line, engine::Vec3 eye);

    SpriteBatch& batch_;
    GlTexture dot_;
};

}  // namespace gpu
