/*
 * Draws a frame's meshes in two instanced passes, depth from the light and then colour from the
 * camera. Both turn items into instance records in the shared instances_ vector and copy them to a
 * buffer of their own, where a batch's first index is also its offset. DrawShadowMap sets
 * shadowed_, which decides the programs lit items use, so it comes before DrawSurfaces.
 * UploadSurfaces must have run for the same list too, on either side of the shadow pass. While
 * drawing, ApplyState compares each batch with the recorded GL state and sends only the
 * differences.
 */
#include "gpu/scene_pass.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "gpu/program.hpp"
#include "gpu/resource_cache.hpp"
#include "gpu/shader_sources.hpp"

namespace gpu {

namespace {

using engine::Vec3;
using engine::lit::BlendFactor;

// Side of the square shadow map in texels, shared by the texture's storage and the shadow pass's
// viewport so that the casters fill the whole map.
constexpr int kShadowMapSize = 768;

// The enumerator's value is the index, so this table must keep the order of BlendFactor and grow
// with it; a value above 10 would read past the end.
GLenum GlFactor(BlendFactor factor) {
    constexpr std::array<GLenum, 11> kFactors = {GL_ZERO,
                                                 GL_ONE,
                                                 GL_DST_COLOR,
                                                 GL_SRC_COLOR,
                                                 GL_ONE_MINUS_DST_COLOR,
                                                 GL_SRC_ALPHA,
                                                 GL_ONE_MINUS_SRC_COLOR,
                                                 GL_DST_ALPHA,
                                                 GL_ONE_MINUS_DST_ALPHA,
                                                 GL_SRC_ALPHA_SATURATE,
                                                 GL_ONE_MINUS_SRC_ALPHA};
    return kFactors[static_cast<std::size_t>(factor)];
}

// The matrices are copied as they lie in memory, so the layout of Instance has to match what
// PointInstanceAttributes describes to the shaders.
Instance MakeInstance(const engine::DrawItem& item) {
    Instance instance{};
    std::memcpy(instance.model, item.model.data(), sizeof instance.model);
    std::array<float, 9> normal = engine::NormalMatrix(item.model);
    std::copy(normal.begin(), normal.end(), instance.normal);
    instance.color[0] = item.color.r;
    instance.color[1] = item.color.g;
    instance.color[2] = item.color.b;
    instance.color[3] = item.color.a;
    return instance;
}

// Binds the mesh's vertex array with its instance attributes at the batch's first instance in
// the instance buffer, and draws the batch.
void DrawInstanced(const GpuMesh& mesh, GLuint instances, const engine::DrawBatch& batch,
                   FrameStats& stats) {
    glBindVertexArray(mesh.vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    PointInstanceAttributes(batch.first);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.count));
    ++stats.drawCalls;
    // Three indices make a triangle: a mesh of 36 indices drawn 10 times counts 12 * 10 = 120.
    stats.triangles += mesh.indexCount / 3 * static_cast<int>(batch.count);
}

// The shader text with ALPHA_TEST and SUNLIT defined after its version line, as asked for.
std::string Variant(const char* source, bool alphaTest, bool sunlit) {
    std::string text = source;
    // GLSL wants the version directive first, so the defines go right behind its newline:
    // "#version 300 es" is 15 characters, which puts them at offset 16.
    const std::size_t afterVersion = text.find('\n') + 1;
    if (sunlit) {
        text.insert(afterVersion, "#define SUNLIT\n");
    }
    if (alphaTest) {
        text.insert(afterVersion, "#define ALPHA_TEST\n");
    }
    return text;
}

}  // namespace

// Needs a current GL context. Links the four programs that a shadowed frame can use and leaves the
// sunlit pair for DrawSurfaces to link on demand.
ScenePass::ScenePass(ResourceCache& resources)
    : resources_(resources),
      depth_(LinkProgram("shadow depth", shaders::kDepthVertex, shaders::kDepthFragment)) {
    for (std::size_t i = 0; i < kSunlitLit; ++i) {
        LinkSurface(i);
    }
    depthLightViewProjection_ = glGetUniformLocation(depth_.get(), "u_lightViewProjection");

    shadowMap_ = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, shadowMap_.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The fragment shader reads the map through a sampler2DShadow, which needs comparison switched
    // on: a lookup then yields how much of the point is lit, not a depth. LEQUAL counts a point as
    // lit when it is no farther from the light than the stored caster.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    shadowFramebuffer_ = GlFramebuffer(framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_.get(), 0);
    const GLenum none = GL_NONE;
    // The framebuffer has a depth attachment alone, so there is no colour to write or read.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw GpuError("the shadow map framebuffer is incomplete");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    surfaceInstances_ = MakeBuffer();
    shadowInstances_ = MakeBuffer();
    instances_.reserve(256);
}

// Programs by index: unlit, unlit with alpha test, lit, lit with alpha test, then the lit pair
// that never reads the shadow map, for frames in which nothing casts.
void ScenePass::LinkSurface(std::size_t index) {
    // Index 3 is lit with alpha test and reads the map; index 5 is the same without the map.
    const bool lit = index >= 2;
    const bool alphaTest = index % 2 == 1;
    SurfaceProgram& surface = programs_[index];
    // The temporary string behind c_str() lives until this whole statement ends, so the text stays
    // valid throughout the LinkProgram call.
    surface.program = LinkProgram(lit ? "surface" : "unlit surface",
                                  lit ? shaders::kSurfaceVertex : shaders::kUnlitVertex,
                                  Variant(lit ? shaders::kSurfaceFragment : shaders::kUnlitFragment,
                                          alphaTest, index >= kSunlitLit)
                                      .c_str());
    // A uniform that the linked variant does not use gets location -1, which glUniform calls
    // ignore; SetFrameUniforms also tells unlit programs by it.
    GLuint p = surface.program.get();
    surface.viewProjection = glGetUniformLocation(p, "u_viewProjection");
    surface.flags = glGetUniformLocation(p, "u_flags");
    surface.cutoff = glGetUniformLocation(p, "u_cutoff");
    surface.lightViewProjection = glGetUniformLocation(p, "u_lightViewProjection");
    surface.toLight = glGetUniformLocation(p, "u_toLight");
    surface.cameraPosition = glGetUniformLocation(p, "u_cameraPosition");
    surface.lightColor = glGetUniformLocation(p, "u_lightColor");
    surface.skyAmbient = glGetUniformLocation(p, "u_skyAmbient");
    surface.groundAmbient = glGetUniformLocation(p, "u_groundAmbient");
    surface.rim = glGetUniformLocation(p, "u_rim");
    surface.shadowMap = glGetUniformLocation(p, "u_shadowMap");
}

// Copies the gathered instances into the buffer, which only grows, by doubling, so that a steady
// frame reuses it.
void ScenePass::Upload(GlBuffer& buffer, std::size_t& capacity) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer.get());
    const std::size_t bytes = instances_.size() * sizeof(Instance);
    // With a capacity of 1000 bytes, a need of 1200 grows it to 2000 and a need of 2500 to 2500.
    // Passing null discards the old contents, which is fine because the whole instance list is
    // written next.
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
    }
}

// With nothing to cast, the map is neither drawn nor read: on a software rasterizer drawing it
// is a pass of its own, and the first draw that reads it waits for that pass.
void ScenePass::DrawShadowMap(const engine::DrawList& list, FrameStats& stats) {
    // Set even when nothing is drawn, since ProgramFor relies on it to keep lit items off a stale
    // map.
    shadowed_ = !list.shadowCasters().empty();
    if (!shadowed_) {
        return;
    }
    // Framebuffer and viewport stay on the shadow map afterwards, so the caller has to set its own
    // before drawing surfaces.
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_.get());
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    // glClear obeys the depth mask, so with writes left off the previous map would survive the
    // clear.
    glDepthMask(GL_TRUE);
    glClearDepthf(1);
    glClear(GL_DEPTH_BUFFER_BIT);
    instances_.clear();
    for (std::uint32_t index : list.shadowCasters()) {
        instances_.push_back(MakeInstance(list.items()[index]));
    }
    Upload(shadowInstances_, shadowCapacity_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, more on steep slopes, so that surfaces do not
    // shadow themselves. This adds to the 0.0015 the fragment shader subtracts, so tune the two
    // together.
    glPolygonOffset(2, 4);
    // Only the faces turned to the light can be nearest to it; the others cost setup alone.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glUseProgram(depth_.get());
    glUniformMatrix4fv(depthLightViewProjection_, 1, GL_FALSE, list.lightViewProjection().data());
    for (const engine::DrawBatch& batch : list.shadowBatches()) {
        // A shadow batch counts in casters, not items: if batch.first is 2 and the casters are
        // items 0, 3 and 7, the mesh comes from item 7 while its instance sits at position 2 in
        // the buffer.
        const engine::DrawItem& first = list.items()[list.shadowCasters()[batch.first]];
        DrawInstanced(resources_.Mesh(engine::Mesh::ShadowCaster(*first.mesh)),
                      shadowInstances_.get(), batch, stats);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
}

void ScenePass::DrawSurfaces(const engine::DrawList& list, FrameStats& stats) {
    // The pair is linked together, so testing the first is enough. This comes before
    // SetFrameUniforms, so that new programs get their uniforms in the same frame.
    if (!shadowed_ && programs_[kSunlitLit].program.get() == 0) {
        LinkSurface(kSunlitLit);
        LinkSurface(kSunlitLit + 1);
    }
    SetFrameUniforms(list);
    if (shadowed_) {
        // Unit 1 matches the value given to u_shadowMap. Unit 0 is made active again so that later
        // texture binds do not replace the map.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap_.get());
        glActiveTexture(GL_TEXTURE0);
    }

    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so an item may draw over an earlier one at exactly the same depth.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes wind counter-clockwise about their outward normals in a left-handed world, which
    // the screen shows clockwise.
    glFrontFace(GL_CW);
    // The frame's GL state as the loop starts: blending off, depth writes on, no program chosen.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // The defaults of Applied must agree with the GL calls above, or ApplyState would skip a
    // change that is needed. Its null program makes the first batch choose one.
    applied_ = {};
    DrawBatches(list, stats);
    glDisable(GL_CULL_FACE);
    // The last batch may have turned depth writes off, which would also block a later depth clear.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Uniform values belong to a program, so the frame's values are repeated for each one that is
// linked. The light direction is negated because the shader wants the vector towards the light.
void ScenePass::SetFrameUniforms(const engine::DrawList& list) {
    const Vec3 toLight = -engine::DrawList::LightDirection();
    const Vec3 eye = list.eye();
    for (SurfaceProgram& surface : programs_) {
        if (surface.program.get() == 0) {
            continue;
        }
        glUseProgram(surface.program.get());
        glUniformMatrix4fv(surface.viewProjection, 1, GL_FALSE, list.viewProjection().data());
        if (surface.toLight < 0) {
            continue;
        }
        glUniformMatrix4fv(surface.lightViewProjection, 1, GL_FALSE,
                           list.lightViewProjection().data());
        glUniform3f(surface.toLight, toLight.x, toLight.y, toLight.z);
        glUniform3f(surface.cameraPosition, eye.x, eye.y, eye.z);
        glUniform3f(surface.lightColor, 0.68f, 0.66f, 0.62f);
        glUniform3f(surface.skyAmbient, 0.36f, 0.37f, 0.45f);
        // A sideways normal gets the mean of sky and ground, in red (0.36 + 0.18) / 2 = 0.27;
        // facing the light unshadowed adds 0.68, for 0.95 times the item's colour before the rim.
        glUniform3f(surface.groundAmbient, 0.18f, 0.16f, 0.22f);
        glUniform1f(surface.rim, 0.35f);
        glUniform1i(surface.shadowMap, 1);
    }
}

// Every item is written in list order, even if its batch is never drawn, so that batch.first finds
// its instance without translation.
void ScenePass::UploadSurfaces(const engine::DrawList& list) {
    instances_.clear();
    for (const engine::DrawItem& item : list.items()) {
        instances_.push_back(MakeInstance(item));
    }
    Upload(surfaceInstances_, surfaceCapacity_);
}

// The first item's mesh and state serve the whole batch; only transform and colour vary between
// its instances.
void ScenePass::DrawBatches(const engine::DrawList& list, FrameStats& stats) {
    for (const engine::DrawBatch& batch : list.batches()) {
        const engine::DrawItem& first = list.items()[batch.first];
        ApplyState(first.state);
        DrawInstanced(resources_.Mesh(*first.mesh), surfaceInstances_.get(), batch, stats);
    }
}

ScenePass::SurfaceProgram& ScenePass::ProgramFor(const engine::MaterialState& state) {
    const bool alphaTest = (state.flags & engine::MaterialState::kAlphaTest) != 0;
    // A lit, alpha-tested item takes program 2 + 1 = 3 in a shadowed frame and 4 + 1 = 5
    // otherwise; an unlit one takes 1 in both.
    const std::size_t lit = shadowed_ ? 2 : kSunlitLit;
    return programs_[(state.lit ? lit : 0) + (alphaTest ? 1 : 0)];
}

void ScenePass::ApplyState(const engine::MaterialState& state) {
    const bool blend = state.blends();
    if (blend != applied_.blend) {
        blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        applied_.blend = blend;
    }
    // Factors have no effect while blending is off, so they are neither sent nor recorded then,
    // and the record still holds what was last sent.
    if (blend && (state.sourceBlend != applied_.sourceBlend ||
                  state.destinationBlend != applied_.destinationBlend)) {
        glBlendFunc(GlFactor(state.sourceBlend), GlFactor(state.destinationBlend));
        applied_.sourceBlend = state.sourceBlend;
        applied_.destinationBlend = state.destinationBlend;
    }
    if (state.depthWrite != applied_.depthWrite) {
        glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
        applied_.depthWrite = state.depthWrite;
    }
    SurfaceProgram& program = ProgramFor(state);
    if (&program != applied_.program) {
        glUseProgram(program.program.get());
        applied_.program = &program;
    }
    // Unlike applied_, these values are remembered per program and across frames, because a
    // program keeps its uniforms while others are in use. The program must already be current, as
    // glUniform writes to that one.
    if (state.flags != program.appliedFlags) {
        glUniform1i(program.flags, state.flags);
        program.appliedFlags = state.flags;
    }
    if (state.cutoff != program.appliedCutoff) {
        glUniform1f(program.cutoff, state.cutoff);
        program.appliedCutoff = state.cutoff;
    }
}

}  // namespace gpu
