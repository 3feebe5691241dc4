#pragma once

#include <vector>

#include "engine/graphics/mat4.hpp"
#include "engine/graphics/sprite_vertex.hpp"
#include "gpu/gl.hpp"
#include "gpu/sprite_batch.hpp"

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace gpu {

// The world's particles and lines over the soft dot texture, blended over the scene and tested
// against its depth.
class EffectsPass {
public:
    explicit EffectsPass(SpriteBatch& batch);

    // Gathers the world's particles and lines as the camera sees them; no GL.
    void Prepare(engine::World& world, const engine::Camera& camera);
    // Draws what the last Prepare gathered.
    void Draw(const engine::Mat4& viewProjection, FrameStats& stats);

private:
    SpriteBatch& batch_;
    GlTexture dot_;
    std::vector<engine::SpriteVertex> vertices_;
};

}  // namespace gpu
