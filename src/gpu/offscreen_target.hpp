#pragma once

#include <cstdint>
#include <vector>

#include "gpu/gl.hpp"

namespace gpu {

// A framebuffer of its own size for frames that go to files rather than to a window.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    void Bind() const;
    // The pixels drawn, RGBA, rows from the top.
    std::vector<std::uint8_t> Read() const;

private:
    int width_;
    int height_;
    GlFramebuffer framebuffer_;
    GlRenderbuffer color_;
    GlRenderbuffer depth_;
};

}  // namespace gpu
