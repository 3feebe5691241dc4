/*
 * Turns the world's active particle systems and line renderers into triangles that face the
 * camera, appended to one vertex list. BuildEffects reads the camera's axes and position, then
 * walks the particle systems and after them the lines. Particles are spread along the camera's
 * right and up axes, while a line segment is widened across the ray to the eye, so its shape
 * depends on where the camera stands. Both end in AddQuad, at six vertices a quad.
 */
#include "engine/graphics/effects_list.hpp"

#include <algorithm>

#include "engine/graphics/camera.hpp"
#include "engine/graphics/line_renderer.hpp"
#include "engine/graphics/particle_system.hpp"
#include "engine/graphics/world_matrix.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"

namespace engine {

namespace {

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Two triangles a b c, a c d.
void AddQuad(std::vector<SpriteVertex>& out, const SpriteVertex& a, const SpriteVertex& b,
             const SpriteVertex& c, const SpriteVertex& d) {
    out.insert(out.end(), {a, b, c, a, c, d});
}

void AddParticles(const ParticleSystem& system, Vec3 right, Vec3 up,
                  std::vector<SpriteVertex>& out) {
    // The floor keeps the division by lifetime defined when startLifetime is zero.
    const float lifetime = std::max(system.startLifetime, 1e-4f);
    for (const ParticleSystem::Particle& particle : system.particles()) {
        float life = Clamp01(1 - particle.age / lifetime);
        Color color = system.startColor;
        color.a *= life;
        // The dot shrinks to half its size while it fades: with startSize 2, half is 1 at birth,
        // 0.75 at mid-life and 0.5 at the end.
        float half = system.startSize * (0.5f + 0.5f * life) * 0.5f;
        Vec3 r = right * half;
        Vec3 u = up * half;
        Vec3 p = particle.position;
        AddQuad(out, SpriteVertex::Make(p - r - u, {0, 0}, color),
                SpriteVertex::Make(p + r - u, {1, 0}, color),
                SpriteVertex::Make(p + r + u, {1, 1}, color),
                SpriteVertex::Make(p - r + u, {0, 1}, color));
    }
}

void AddLine(const LineRenderer& line, Vec3 eye, std::vector<SpriteVertex>& out) {
    auto points = line.positions();
    // Fewer than two points make no segment, and with none size() - 1 would wrap around.
    if (points.size() < 2) {
        return;
    }
    Mat4 local = line.useWorldSpace ? Mat4::Identity() : WorldMatrix(line.transform());
    const Vec2 centre{0.5f, 0.5f};
    const float last = static_cast<float>(points.size() - 1);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        Vec3 a = local.TransformPoint(points[i]);
        Vec3 b = local.TransformPoint(points[i + 1]);
        // Perpendicular to both the segment and the ray from its start to the eye, so the strip
        // turns its full width to the camera.
        Vec3 side = Vec3::Cross(b - a, eye - a).Normalized();
        // Width and colour blend by point index, not by length: of three points the middle one
        // gets 0.5 wherever it lies.
        float ta = static_cast<float>(i) / last;
        float tb = static_cast<float>(i + 1) / last;
        float wa = (line.startWidth + (line.endWidth - line.startWidth) * ta) * 0.5f;
        float wb = (line.startWidth + (line.endWidth - line.startWidth) * tb) * 0.5f;
        Color ca = Mix(line.startColor, line.endColor, ta);
        Color cb = Mix(line.startColor, line.endColor, tb);
        AddQuad(out, SpriteVertex::Make(a - side * wa, centre, ca),
                SpriteVertex::Make(b - side * wb, centre, cb),
                SpriteVertex::Make(b + side * wb, centre, cb),
                SpriteVertex::Make(a + side * wa, centre, ca));
    }
}

}  // namespace

void BuildEffects(World& world, const Camera& camera, std::vector<SpriteVertex>& out) {
    const Vec3 right = camera.transform().right();
    const Vec3 up = camera.transform().up();
    world.ForEachObjectOfType<ParticleSystem>([&](ParticleSystem& system) {
        if (system.isActiveAndEnabled()) {
            AddParticles(system, right, up, out);
        }
    });
    const Vec3 eye = camera.transform().position();
    world.ForEachObjectOfType<LineRenderer>([&](LineRenderer& line) {
        if (line.isActiveAndEnabled()) {
            AddLine(line, eye, out);
        }
    });
}

}  // namespace engine
