/*
 * Gathers triangles on the CPU and draws them in the order they were added, one call per run of
 * equal texture. SetTexture applies to the triangles added after it, the Add methods extend or
 * open runs over one shared vertex array, and Flush uploads that array once, draws the runs and
 * empties the batch.
 */
#include "gpu/sprite_batch.hpp"

#include <cstddef>

#include "gpu/program.hpp"
#include "gpu/shader_sources.hpp"

namespace gpu {

SpriteBatch::SpriteBatch()
    : program_(LinkProgram("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment)) {
    transformLocation_ = glGetUniformLocation(program_.get(), "u_transform");
    glUseProgram(program_.get());
    // Sampler uniforms go to the current program, hence the glUseProgram before it. Unit 0 is the
    // one Flush binds textures to.
    glUniform1i(glGetUniformLocation(program_.get(), "u_texture"), 0);
    vertexArray_ = MakeVertexArray();
    buffer_ = MakeBuffer();
    glBindVertexArray(vertexArray_.get());
    // Each attribute pointer records the buffer bound at that moment, so this bind has to precede
    // them.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // Colour bytes are normalized for the shader: 255 becomes 1.0 and 51 becomes 0.2.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    vertices_.reserve(4096);
    runs_.reserve(64);
}

void SpriteBatch::Clear() {
    vertices_.clear();
    runs_.clear();
}

// The choice outlives Clear and Flush, until the next call.
void SpriteBatch::SetTexture(GLuint texture) {
    texture_ = texture;
}

void SpriteBatch::Add(const Vertex& a, const Vertex& b, const Vertex& c) {
    // Triangles with textures 5, 5, 8, 5 make three runs, starting at vertices 0, 6 and 9; the
    // last does not join the first, as that would change the drawing order.
    if (runs_.empty() || runs_.back().texture != texture_) {
        runs_.push_back({texture_, static_cast<GLint>(vertices_.size()), 0});
    }
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
    runs_.back().count += 3;
}

void SpriteBatch::AddTriangles(std::span<const Vertex> vertices) {
    // Returning early keeps an empty span from opening a run with no vertices.
    if (vertices.empty()) {
        return;
    }
    if (runs_.empty() || runs_.back().texture != texture_) {
        runs_.push_back({texture_, static_cast<GLint>(vertices_.size()), 0});
    }
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    runs_.back().count += static_cast<GLsizei>(vertices.size());
}

void SpriteBatch::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    Add(a, b, c);
    Add(a, c, d);
}

// An empty batch returns before touching any GL state. Otherwise the program and the last run's
// texture stay bound afterwards.
void SpriteBatch::Flush(const engine::Mat4& transform, FrameStats& stats) {
    if (vertices_.empty()) {
        return;
    }
    glBindVertexArray(vertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    // The buffer only grows, by doubling, so a steady frame reuses it.
    if (bytes > capacity_) {
        capacity_ = std::max(bytes, capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    glUseProgram(program_.get());
    glUniformMatrix4fv(transformLocation_, 1, GL_FALSE, transform.data());
    glActiveTexture(GL_TEXTURE0);
    for (const Run& run : runs_) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
        ++stats.drawCalls;
        stats.triangles += run.count / 3;
    }
    glBindVertexArray(0);
    // Clearing the vectors keeps their memory for the next frame.
    Clear();
}

}  // namespace gpu
