#pragma once

#include <array>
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

    // Draws the casters into the shadow map and may leave the shadow map's framebuffer bound. Done
    // before the frame's framebuffer is cleared, so that the software rasterizer runs the clear
    // with the frame's drawing rather than as a pass of its own.
    void DrawShadowMap(const engine::DrawList& list, FrameStats& stats);
    // Copies the items' transforms and colours into the instance buffer, which does not wait for
    // the shadow map.
    void UploadSurfaces(const engine::DrawList& list);
    // Whether the last DrawShadowMap drew a map, which the lit items then read.
    bool shadowed() const { return shadowed_; }
    // Draws the uploaded items into the bound framebuffer, shadowed by the map drawn last.
    void DrawSurfaces(const engine::DrawList& list, FrameStats& stats);

private:
    // A program of the surface pass with its uniforms and per-draw switches, as last set; the
    // light's uniforms are -1 in the unlit ones, and the shadow's in those that never read it.
    struct SurfaceProgram {
        GlProgram program;
        GLint viewProjection = -1, flags = -1, cutoff = -1;
        GLint lightViewProjection = -1, toLight = -1, cameraPosition = -1, lightColor = -1,
              skyAmbient = -1, groundAmbient = -1, rim = -1, shadowMap = -1;
        int appliedFlags = -1;
        float appliedCutoff = -1;
    };

    // The blend state the last drawn batch left, so that the next changes only what differs.
    struct Applied {
        bool blend = false;
        engine::lit::BlendFactor sourceBlend = engine::lit::BlendFactor::One;
        engine::lit::BlendFactor destinationBlend = engine::lit::BlendFactor::Zero;
        bool depthWrite = true;
        const SurfaceProgram* program = nullptr;
    };

    static constexpr std::size_t kSunlitLit = 4;

    void LinkSurface(std::size_t index);
    SurfaceProgram& ProgramFor(const engine::MaterialState& state);
    void ApplyState(const engine::MaterialState& state);
    void SetFrameUniforms(const engine::DrawList& list);
    void Upload(GlBuffer& buffer, std::size_t& capacity);
    void DrawBatches(const engine::DrawList& list, FrameStats& stats);

    ResourceCache& resources_;
    // See LinkSurface; the last two are linked when first needed.
    std::array<SurfaceProgram, 6> programs_;
    bool shadowed_ = true;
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
