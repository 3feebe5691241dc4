/*
 * Builds a framebuffer from a colour and a depth-stencil renderbuffer, checks it, and reads its
 * pixels back. Construction leaves it bound; if something else is bound later, Bind must come
 * before drawing.
 */
#include "gpu/offscreen_target.hpp"

#include <string>

#include "gpu/program.hpp"
#include "gpu/world_renderer.hpp"

namespace gpu {

namespace {

GlRenderbuffer MakeRenderbuffer(GLenum format, int width, int height) {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    glBindRenderbuffer(GL_RENDERBUFFER, id);
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    return GlRenderbuffer(id);
}

}  // namespace

OffscreenTarget::OffscreenTarget(int width, int height)
    : width_(width),
      height_(height),
      color_(MakeRenderbuffer(GL_RGBA8, width, height)),
      depth_(MakeRenderbuffer(GL_DEPTH24_STENCIL8, width, height)) {
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    // Ownership is taken before the completeness check, so that a throw below still frees the
    // framebuffer along with both renderbuffers.
    framebuffer_ = GlFramebuffer(id);
    glBindFramebuffer(GL_FRAMEBUFFER, id);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_.get());
    // The format packs depth and stencil together, so one renderbuffer serves both through the
    // combined attachment point.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depth_.get());
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw GpuError("an offscreen framebuffer of " + std::to_string(width) + "x" +
                       std::to_string(height) + " cannot be made");
    }
}

void OffscreenTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
}

std::vector<std::uint8_t> OffscreenTarget::Read() const {
    // Binding first makes the read independent of what was bound since the drawing; the earlier
    // binding is not restored.
    Bind();
    return ReadPixels(width_, height_);
}

}  // namespace gpu
