#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/graphics/mat4.hpp"
#include "engine/graphics/sprite_vertex.hpp"
#include "gpu/gl.hpp"

namespace gpu {

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
};

// Textured, coloured triangles gathered in drawing order and drawn with as few calls as the
// order allows: one call for each run of triangles that share a texture. Its buffers keep their
// size from frame to frame, so a steady scene draws without allocating.
class SpriteBatch {
public:
    using Vertex = engine::SpriteVertex;

    SpriteBatch();

    void Clear();
    void SetTexture(GLuint texture);
    void Add(const Vertex& a, const Vertex& b, const Vertex& c);
    // Two triangles a b c, a c d.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    // Whole triangles, three vertices each.
    void AddTriangles(std::span<const Vertex> vertices);
    bool empty() const { return vertices_.empty(); }

    // Draws everything gathered with the given transform into clip space and clears the batch.
    // The blend and depth state are the caller's.
    void Flush(const engine::Mat4& transform, FrameStats& stats);

    static Vertex MakeVertex(engine::Vec3 position, engine::Vec2 uv, engine::Color color) {
        return Vertex::Make(position, uv, color);
    }

private:
    struct Run {
        GLuint texture;
        GLint first;
        GLsizei count;
    };

    GlProgram program_;
    GLint transformLocation_ = -1;
    GlVertexArray vertexArray_;
    GlBuffer buffer_;
    std::size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    GLuint texture_ = 0;
};

}  // namespace gpu
