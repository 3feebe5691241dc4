/*
 * Collects effect vertices in Prepare and sends them through a shared sprite batch in Draw, so
 * Prepare has to run first each frame. The vertex vector is cleared but kept, which lets frames
 * reuse its storage. The constructor creates the dot texture and so needs a current GL context.
 */
#include "gpu/effects_pass.hpp"

#include <cmath>
#include <vector>

#include "engine/graphics/effects_list.hpp"
#include "gpu/resource_cache.hpp"

namespace gpu {

namespace {

constexpr int kDotSize = 64;

// A white disc whose edge fades out; its centre is solid, so lines sample it there.
GlTexture MakeDot() {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kDotSize) * kDotSize * 4, 255);
    for (int y = 0; y < kDotSize; ++y) {
        for (int x = 0; x < kDotSize; ++x) {
            // Samples at pixel centres, mapped to -1..1: x = 0 gives 0.5 / 64 * 2 - 1, about
            // -0.98.
            float dx = (static_cast<float>(x) + 0.5f) / kDotSize * 2 - 1;
            float dy = (static_cast<float>(y) + 0.5f) / kDotSize * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            // Solid up to r = 0.55, then falling to zero at r = 1. At r = 0.775 the ramp is 0.5,
            // squared to 0.25 and stored as 64.
            float alpha = engine::Clamp01((1.0f - r) / 0.45f);
            pixels[static_cast<std::size_t>(y * kDotSize + x) * 4 + 3] =
                static_cast<unsigned char>(std::lround(alpha * alpha * 255));
        }
    }
    GpuTexture texture = UploadTexture(pixels.data(), kDotSize, kDotSize);
    // The explicit move is needed: a member of a local is not moved implicitly, and GlTexture
    // cannot be copied.
    return std::move(texture.texture);
}

}  // namespace

EffectsPass::EffectsPass(SpriteBatch& batch) : batch_(batch), dot_(MakeDot()) {
    vertices_.reserve(1024);
}

void EffectsPass::Prepare(engine::World& world, const engine::Camera& camera) {
    vertices_.clear();
    engine::BuildEffects(world, camera, vertices_);
}

void EffectsPass::Draw(const engine::Mat4& viewProjection, FrameStats& stats) {
    if (vertices_.empty()) {
        return;
    }
    batch_.Clear();
    batch_.SetTexture(dot_.get());
    batch_.AddTriangles(vertices_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Effects test depth but do not write it, so overlapping ones blend instead of cutting each
    // other out. Writing is restored after the flush, since a depth clear obeys this mask too.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    batch_.Flush(viewProjection, stats);
    glDepthMask(GL_TRUE);
}

}  // namespace gpu
