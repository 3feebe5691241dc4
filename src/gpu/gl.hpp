/*
 * Wraps GL object names in move-only owners, so that each name is deleted once, when its owner is
 * reset, overwritten or destroyed. The delete call is a template argument, which makes buffers,
 * textures and the other kinds distinct types. A GL context must be current when an owner that
 * holds a name lets go of it.
 */
#pragma once

#include <GLES3/gl3.h>

#include <utility>

namespace gpu {

// One GL object name that frees itself; Free is the matching glDelete call.
template <void (*Free)(GLuint)>
class GlName {
public:
    GlName() = default;
    explicit GlName(GLuint id) : id_(id) {}
    // Declaring the moves removes the copies, so two owners cannot hold one name; the source is
    // left with 0, which means nothing owned.
    GlName(GlName&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    GlName& operator=(GlName&& other) noexcept {
        // Without this test a self-move would delete the name it is meant to keep.
        if (this != &other) {
            Reset();
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    ~GlName() { Reset(); }

    GLuint get() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void Reset() {
        if (id_ != 0) {
            Free(id_);
            id_ = 0;
        }
    }

private:
    GLuint id_ = 0;
};

namespace detail {
// The glDelete calls for most kinds take a count and an array, so these adapters give them the
// one-name signature that Free requires.
inline void FreeBuffer(GLuint id) {
    glDeleteBuffers(1, &id);
}
inline void FreeTexture(GLuint id) {
    glDeleteTextures(1, &id);
}
inline void FreeVertexArray(GLuint id) {
    glDeleteVertexArrays(1, &id);
}
inline void FreeFramebuffer(GLuint id) {
    glDeleteFramebuffers(1, &id);
}
inline void FreeRenderbuffer(GLuint id) {
    glDeleteRenderbuffers(1, &id);
}
inline void FreeProgram(GLuint id) {
    glDeleteProgram(id);
}
}  // namespace detail

using GlBuffer = GlName<&detail::FreeBuffer>;
using GlTexture = GlName<&detail::FreeTexture>;
using GlVertexArray = GlName<&detail::FreeVertexArray>;
using GlFramebuffer = GlName<&detail::FreeFramebuffer>;
using GlRenderbuffer = GlName<&detail::FreeRenderbuffer>;
using GlProgram = GlName<&detail::FreeProgram>;

// Generating only reserves a name; the object itself comes into being when the name is first
// bound.
inline GlBuffer MakeBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return GlBuffer(id);
}
inline GlTexture MakeTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return GlTexture(id);
}
inline GlVertexArray MakeVertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return GlVertexArray(id);
}

}  // namespace gpu
