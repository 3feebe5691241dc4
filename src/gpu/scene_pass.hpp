#pragma once

#include <vector>

#include "engine/graphics/draw_list.hpp"
#include "gpu/gl.hpp"
#include "gpu/instance_layout.hpp"
#include "gpu/sprite_batch.hpp"

namespace gpu {

class ResourceCache;

// Draws a draw list: its shadow casters into a shadow map seen from the sun, then its items in
// the list's order, each batch as one instanced call.
class ScenePass {
public:
    explicit ScenePass(ResourceCache& resources);

    void Draw(const engine::DrawList& list, FrameStats& stats);

private:
    struct SurfaceUniforms {
        GLint viewProjection, lightViewProjection, lit, flags, cutoff, toLight, cameraPosition,
            lightColor, skyAmbient, groundAmbient, rim, shadowTexel, shadowMap;
    };

    // The state the last drawn batch left, so that the next changes only what differs.
    struct Applied {
        bool blend = false;
        engine::lit::BlendFactor sourceBlend = engine::lit::BlendFactor::One;
        engine::lit::BlendFactor destinationBlend = engine::lit::BlendFactor::Zero;
        bool depthWrite = true;
        int lit = -1, flags = -1;
        float cutoff = -1;
    };

    void ApplyState(const engine::MaterialState& state);
    void Upload(GlBuffer& buffer, std::size_t& capacity);
    void DrawShadowMap(const engine::DrawList& list, FrameStats& stats);
    void DrawBatches(const engine::DrawList& list, FrameStats& stats);

    ResourceCache& resources_;
    GlProgram surface_;
    SurfaceUniforms uniforms_{};
    GlProgram depth_;
    GLint depthLightViewProjection_ = -1;
    GlTexture shadowMap_;
    GlFramebuffer shadowFramebuffer_;
    std::vector<Instance> instances_;
    GlBuffer surfaceInstances_;
    std::size_t surfaceCapacity_ = 0;
    GlBuffer shadowInstances_;
    std::size_t shadowCapacity_ = 0;
    Applied applied_;
};

}  // namespace gpu
