#pragma once

#include <vector>

#include "gpu/gl.hpp"
#include "gpu/mat4.hpp"
#include "gpu/material_state.hpp"
#include "gpu/sprite_batch.hpp"

namespace engine {
class Camera;
class MeshRenderer;
class World;
}  // namespace engine

namespace gpu {

class ResourceCache;
struct GpuMesh;

// What the camera sees of the world's meshes: shadow casters into a shadow map seen from the sun,
// then opaque meshes by render queue, then transparent ones from back to front.
class ScenePass {
public:
    explicit ScenePass(ResourceCache& resources);

    // The direction the sunlight travels in.
    static engine::Vec3 LightDirection();

    void Draw(engine::World& world, const engine::Camera& camera, const Mat4& viewProjection,
              FrameStats& stats);

private:
    struct Item {
        const GpuMesh* mesh;
        Mat4 model;
        engine::Color color;
        MaterialState state;
        int queue;
        float depth;
        bool castsShadow;
        std::size_t order;
    };
    struct SurfaceUniforms {
        GLint model, normalMatrix, viewProjection, lightViewProjection, color, lit, flags, cutoff,
            toLight, cameraPosition, lightColor, skyAmbient, groundAmbient, rim, shadowTexel,
            shadowMap;
    };

    // The state the last drawn item left, so that the next changes only what differs.
    struct Applied {
        bool blend = false;
        GLenum sourceBlend = GL_ONE, destinationBlend = GL_ZERO;
        bool depthWrite = true;
        int lit = -1, flags = -1;
        float cutoff = -1;
        GLuint vertexArray = 0;
    };

    void Gather(engine::World& world, const engine::Camera& camera);
    void ApplyState(const MaterialState& state);
    Mat4 DrawShadowMap(FrameStats& stats);
    void DrawItem(const Item& item, FrameStats& stats);

    ResourceCache& resources_;
    GlProgram surface_;
    SurfaceUniforms uniforms_{};
    GlProgram depth_;
    GLint depthModel_ = -1;
    GLint depthLightViewProjection_ = -1;
    GlTexture shadowMap_;
    GlFramebuffer shadowFramebuffer_;
    std::vector<Item> items_;
    Applied applied_;
};

}  // namespace gpu
