#include "gpu/sprite_batch.hpp"

#include <cmath>
#include <cstddef>

#include "gpu/program.hpp"
#include "gpu/shader_sources.hpp"

namespace gpu {

namespace {

std::uint8_t Byte(float value) {
    return static_cast<std::uint8_t>(std::lround(engine::Clamp01(value) * 255.0f));
}

}  // namespace

SpriteBatch::SpriteBatch()
    : program_(LinkProgram("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment)) {
    transformLocation_ = glGetUniformLocation(program_.get(), "u_transform");
    glUseProgram(program_.get());
    glUniform1i(glGetUniformLocation(program_.get(), "u_texture"), 0);
    vertexArray_ = MakeVertexArray();
    buffer_ = MakeBuffer();
    glBindVertexArray(vertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    vertices_.reserve(4096);
    runs_.reserve(64);
}

SpriteBatch::Vertex SpriteBatch::MakeVertex(engine::Vec3 position, engine::Vec2 uv,
                                            engine::Color color) {
    return {position.x,    position.y,    position.z,    uv.x,         uv.y,
            Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
}

void SpriteBatch::Clear() {
    vertices_.clear();
    runs_.clear();
}

void SpriteBatch::SetTexture(GLuint texture) {
    texture_ = texture;
}

void SpriteBatch::Add(const Vertex& a, const Vertex& b, const Vertex& c) {
    if (runs_.empty() || runs_.back().texture != texture_) {
        runs_.push_back({texture_, static_cast<GLint>(vertices_.size()), 0});
    }
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
    runs_.back().count += 3;
}

void SpriteBatch::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    Add(a, b, c);
    Add(a, c, d);
}

void SpriteBatch::Flush(const Mat4& transform, FrameStats& stats) {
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
    Clear();
}

}  // namespace gpu
