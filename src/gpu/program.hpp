#pragma once

#include <stdexcept>
#include <string_view>

#include "gpu/gl.hpp"

namespace gpu {

// A failure of the GL: no context, a shader that does not compile, a framebuffer that cannot be
// made. The message says which.
class GpuError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Compiles and links a vertex and a fragment shader; the name goes into the error message.
GlProgram LinkProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);

}  // namespace gpu
