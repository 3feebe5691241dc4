#include "gpu/scene_pass.hpp"

#include <algorithm>
#include <cmath>

#include "engine/graphics/camera.hpp"
#include "engine/graphics/renderer.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"
#include "gpu/program.hpp"
#include "gpu/resource_cache.hpp"
#include "gpu/shader_sources.hpp"
#include "gpu/world_matrix.hpp"

namespace gpu {

namespace {

using engine::Vec3;

constexpr int kShadowMapSize = 768;
// Room around the shadow casters so that the soft edge of a shadow is not cut.
constexpr float kShadowMargin = 0.5f;
// Receivers lie up to this far beyond the casters along the light.
constexpr float kShadowReach = 50;

// The eight corners of a mesh's bounds, through its model matrix.
template <class Visit>
void ForEachCorner(const GpuMesh& mesh, const Mat4& model, Visit visit) {
    for (int i = 0; i < 8; ++i) {
        Vec3 local{(i & 1) ? mesh.boundsMax.x : mesh.boundsMin.x,
                   (i & 2) ? mesh.boundsMax.y : mesh.boundsMin.y,
                   (i & 4) ? mesh.boundsMax.z : mesh.boundsMin.z};
        visit(model.TransformPoint(local));
    }
}

Mat4 LightView() {
    Vec3 forward = ScenePass::LightDirection();
    Vec3 right = Vec3::Cross(Vec3::Forward(), forward).Normalized();
    Vec3 up = Vec3::Cross(forward, right);
    return Mat4::View({}, right, up, forward);
}

}  // namespace

Vec3 ScenePass::LightDirection() {
    // From above, a little from the upper left of a top-down view, so shadows fall short and to
    // the lower right.
    return Vec3{0.3f, -1.0f, -0.38f}.Normalized();
}

ScenePass::ScenePass(ResourceCache& resources)
    : resources_(resources),
      surface_(LinkProgram("surface", shaders::kSurfaceVertex, shaders::kSurfaceFragment)),
      depth_(LinkProgram("shadow depth", shaders::kDepthVertex, shaders::kDepthFragment)) {
    GLuint p = surface_.get();
    uniforms_ = {glGetUniformLocation(p, "u_model"),
                 glGetUniformLocation(p, "u_normalMatrix"),
                 glGetUniformLocation(p, "u_viewProjection"),
                 glGetUniformLocation(p, "u_lightViewProjection"),
                 glGetUniformLocation(p, "u_color"),
                 glGetUniformLocation(p, "u_lit"),
                 glGetUniformLocation(p, "u_flags"),
                 glGetUniformLocation(p, "u_cutoff"),
                 glGetUniformLocation(p, "u_toLight"),
                 glGetUniformLocation(p, "u_cameraPosition"),
                 glGetUniformLocation(p, "u_lightColor"),
                 glGetUniformLocation(p, "u_skyAmbient"),
                 glGetUniformLocation(p, "u_groundAmbient"),
                 glGetUniformLocation(p, "u_rim"),
                 glGetUniformLocation(p, "u_shadowTexel"),
                 glGetUniformLocation(p, "u_shadowMap")};
    depthModel_ = glGetUniformLocation(depth_.get(), "u_model");
    depthLightViewProjection_ = glGetUniformLocation(depth_.get(), "u_lightViewProjection");

    shadowMap_ = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, shadowMap_.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    shadowFramebuffer_ = GlFramebuffer(framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_.get(), 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw GpuError("the shadow map framebuffer is incomplete");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    items_.reserve(256);
}

void ScenePass::Gather(engine::World& world, const engine::Camera& camera) {
    items_.clear();
    const Vec3 eye = camera.transform().position();
    const Vec3 forward = camera.transform().forward();
    world.ForEachObjectOfType<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        const engine::Material* material = renderer.activeMaterial();
        if (!renderer.isActiveAndEnabled() || material == nullptr || renderer.mesh == nullptr ||
            renderer.gameObject().IsBeingDestroyed()) {
            return;
        }
        Item item{&resources_.Mesh(renderer.mesh),
                  WorldMatrix(renderer.transform()),
                  material->HasProperty(engine::Material::kMainColor) ? material->color()
                                                                      : engine::Color::White(),
                  ReadMaterialState(*material),
                  material->renderQueue(),
                  0,
                  false,
                  items_.size()};
        item.castsShadow = renderer.castShadows && item.state.castsShadow;
        Vec3 centre =
            item.model.TransformPoint((item.mesh->boundsMin + item.mesh->boundsMax) * 0.5f);
        item.depth = Vec3::Dot(centre - eye, forward);
        items_.push_back(item);
    });
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.state.transparent != b.state.transparent) {
            return !a.state.transparent;
        }
        if (a.queue != b.queue) {
            return a.queue < b.queue;
        }
        // Transparent objects back to front so that they blend right; opaque ones front to back
        // so that the depth test spares the shading of what is hidden.
        if (a.depth != b.depth) {
            return a.state.transparent ? a.depth > b.depth : a.depth < b.depth;
        }
        return a.order < b.order;
    });
}

Mat4 ScenePass::DrawShadowMap(FrameStats& stats) {
    const Mat4 view = LightView();
    Vec3 low{1e30f, 1e30f, 1e30f};
    Vec3 high{-1e30f, -1e30f, -1e30f};
    bool any = false;
    for (const Item& item : items_) {
        if (!item.castsShadow) {
            continue;
        }
        any = true;
        ForEachCorner(*item.mesh, item.model, [&](Vec3 world) {
            Vec3 p = view.TransformPoint(world);
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        });
    }
    if (!any) {
        low = {-1, -1, -1};
        high = {1, 1, 1};
    }
    Mat4 lightViewProjection =
        Mat4::Orthographic(low.x - kShadowMargin, high.x + kShadowMargin, low.y - kShadowMargin,
                           high.y + kShadowMargin, low.z - 1, high.z + kShadowReach) *
        view;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_.get());
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDepthMask(GL_TRUE);
    glClearDepthf(1);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (any) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_BLEND);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2, 4);
        // Only the faces turned to the light can be nearest to it; the others cost setup alone.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
        glUseProgram(depth_.get());
        glUniformMatrix4fv(depthLightViewProjection_, 1, GL_FALSE, lightViewProjection.data());
        for (const Item& item : items_) {
            if (!item.castsShadow) {
                continue;
            }
            glUniformMatrix4fv(depthModel_, 1, GL_FALSE, item.model.data());
            glBindVertexArray(item.mesh->vertexArray.get());
            glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
            ++stats.drawCalls;
            stats.triangles += item.mesh->indexCount / 3;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_CULL_FACE);
    }
    return lightViewProjection;
}

void ScenePass::Draw(engine::World& world, const engine::Camera& camera, const Mat4& viewProjection,
                     FrameStats& stats) {
    Gather(world, camera);
    GLint framebuffer = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    Mat4 lightViewProjection = DrawShadowMap(stats);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);

    glUseProgram(surface_.get());
    glUniformMatrix4fv(uniforms_.viewProjection, 1, GL_FALSE, viewProjection.data());
    glUniformMatrix4fv(uniforms_.lightViewProjection, 1, GL_FALSE, lightViewProjection.data());
    Vec3 toLight = -LightDirection();
    Vec3 eye = camera.transform().position();
    glUniform3f(uniforms_.toLight, toLight.x, toLight.y, toLight.z);
    glUniform3f(uniforms_.cameraPosition, eye.x, eye.y, eye.z);
    glUniform3f(uniforms_.lightColor, 0.68f, 0.66f, 0.62f);
    glUniform3f(uniforms_.skyAmbient, 0.36f, 0.37f, 0.45f);
    glUniform3f(uniforms_.groundAmbient, 0.18f, 0.16f, 0.22f);
    glUniform1f(uniforms_.rim, 0.35f);
    glUniform1f(uniforms_.shadowTexel, 0.75f / kShadowMapSize);
    glUniform1i(uniforms_.shadowMap, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.get());
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes wind counter-clockwise about their outward normals in a left-handed world, which
    // the screen shows clockwise.
    glFrontFace(GL_CW);
    for (const Item& item : items_) {
        DrawItem(item, stats);
    }
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void ScenePass::DrawItem(const Item& item, FrameStats& stats) {
    const MaterialState& state = item.state;
    if (state.sourceBlend == GL_ONE && state.destinationBlend == GL_ZERO) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(state.sourceBlend, state.destinationBlend);
    }
    glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
    std::array<float, 9> normalMatrix = NormalMatrix(item.model);
    glUniformMatrix4fv(uniforms_.model, 1, GL_FALSE, item.model.data());
    glUniformMatrix3fv(uniforms_.normalMatrix, 1, GL_FALSE, normalMatrix.data());
    glUniform4f(uniforms_.color, item.color.r, item.color.g, item.color.b, item.color.a);
    glUniform1i(uniforms_.lit, state.lit ? 1 : 0);
    glUniform1i(uniforms_.flags, state.flags);
    glUniform1f(uniforms_.cutoff, state.cutoff);
    glBindVertexArray(item.mesh->vertexArray.get());
    glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += item.mesh->indexCount / 3;
}

}  // namespace gpu
