#include "gpu/effects_pass.hpp"

#include <cmath>
#include <vector>

#include "engine/graphics/camera.hpp"
#include "engine/graphics/line_renderer.hpp"
#include "engine/graphics/particle_system.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"
#include "gpu/resource_cache.hpp"
#include "gpu/world_matrix.hpp"

namespace gpu {

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr int kDotSize = 64;

// A white disc whose edge fades out; its centre is solid, so lines sample it there.
GlTexture MakeDot() {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kDotSize) * kDotSize * 4, 255);
    for (int y = 0; y < kDotSize; ++y) {
        for (int x = 0; x < kDotSize; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / kDotSize * 2 - 1;
            float dy = (static_cast<float>(y) + 0.5f) / kDotSize * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            float alpha = engine::Clamp01((1.0f - r) / 0.45f);
            pixels[static_cast<std::size_t>(y * kDotSize + x) * 4 + 3] =
                static_cast<unsigned char>(std::lround(alpha * alpha * 255));
        }
    }
    GpuTexture texture = UploadTexture(pixels.data(), kDotSize, kDotSize);
    return std::move(texture.texture);
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

EffectsPass::EffectsPass(SpriteBatch& batch) : batch_(batch), dot_(MakeDot()) {}

void EffectsPass::Draw(engine::World& world, const engine::Camera& camera,
                       const Mat4& viewProjection, FrameStats& stats) {
    batch_.Clear();
    batch_.SetTexture(dot_.get());
    const Vec3 right = camera.transform().right();
    const Vec3 up = camera.transform().up();
    world.ForEachObjectOfType<engine::ParticleSystem>([&](engine::ParticleSystem& system) {
        if (system.isActiveAndEnabled()) {
            AddParticles(system, right, up);
        }
    });
    const Vec3 eye = camera.transform().position();
    world.ForEachObjectOfType<engine::LineRenderer>([&](engine::LineRenderer& line) {
        if (line.isActiveAndEnabled()) {
            AddLine(line, eye);
        }
    });
    if (batch_.empty()) {
        return;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    batch_.Flush(viewProjection, stats);
    glDepthMask(GL_TRUE);
}

void EffectsPass::AddParticles(const engine::ParticleSystem& system, Vec3 right, Vec3 up) {
    const float lifetime = std::max(system.startLifetime, 1e-4f);
    for (const engine::ParticleSystem::Particle& particle : system.particles()) {
        float life = engine::Clamp01(1 - particle.age / lifetime);
        Color color = system.startColor;
        color.a *= life;
        float half = system.startSize * (0.5f + 0.5f * life) * 0.5f;
        Vec3 r = right * half;
        Vec3 u = up * half;
        Vec3 p = particle.position;
        batch_.AddQuad(SpriteBatch::MakeVertex(p - r - u, {0, 0}, color),
                       SpriteBatch::MakeVertex(p + r - u, {1, 0}, color),
                       SpriteBatch::MakeVertex(p + r + u, {1, 1}, color),
                       SpriteBatch::MakeVertex(p - r + u, {0, 1}, color));
    }
}

void EffectsPass::AddLine(const engine::LineRenderer& line, Vec3 eye) {
    auto points = line.positions();
    if (points.size() < 2) {
        return;
    }
    Mat4 local = line.useWorldSpace ? Mat4::Identity() : WorldMatrix(line.transform());
    const Vec2 centre{0.5f, 0.5f};
    const float last = static_cast<float>(points.size() - 1);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        Vec3 a = local.TransformPoint(points[i]);
        Vec3 b = local.TransformPoint(points[i + 1]);
        Vec3 side = Vec3::Cross(b - a, eye - a).Normalized();
        float ta = static_cast<float>(i) / last;
        float tb = static_cast<float>(i + 1) / last;
        float wa = (line.startWidth + (line.endWidth - line.startWidth) * ta) * 0.5f;
        float wb = (line.startWidth + (line.endWidth - line.startWidth) * tb) * 0.5f;
        Color ca = Mix(line.startColor, line.endColor, ta);
        Color cb = Mix(line.startColor, line.endColor, tb);
        batch_.AddQuad(SpriteBatch::MakeVertex(a - side * wa, centre, ca),
                       SpriteBatch::MakeVertex(b - side * wb, centre, cb),
                       SpriteBatch::MakeVertex(b + side * wb, centre, cb),
                       SpriteBatch::MakeVertex(a + side * wa, centre, ca));
    }
}

}  // namespace gpu
