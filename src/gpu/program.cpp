/*
 * Compiles two shader stages, links them and turns a failure at either step into a GpuError
 * carrying the GL's log. Shader names are raw and deleted by hand on each path, while the program
 * is owned by a GlProgram from its creation on.
 */
#include "gpu/program.hpp"

#include <string>
#include <vector>

namespace gpu {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminator. At least one zero character is kept, so an empty
    // log still yields a valid string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(std::string_view name, GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log has to be fetched before the shader is deleted.
        std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw GpuError("shader " + std::string(name) +
                       (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                       " does not compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram LinkProgram(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    // The vertex shader has no owner object, so a failed fragment compile must delete it here
    // before passing the error on.
    try {
        fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    GlProgram program(glCreateProgram());
    glAttachShader(program.get(), vertex);
    glAttachShader(program.get(), fragment);
    glLinkProgram(program.get());
    // Deleting an attached shader only marks it; it lives until the program lets go of it. Doing
    // so before the status check covers success and failure alike.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        throw GpuError("shader " + std::string(name) +
                       " does not link: " + InfoLog(program.get(), true));
    }
    return program;
}

}  // namespace gpu
