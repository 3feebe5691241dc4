#pragma once

#include <cstddef>

#include "gpu/gl.hpp"

namespace gpu {

// What each instance of an instanced mesh draw reads: the model matrix, its normal matrix and the
// colour, at fixed attribute locations after the mesh's own position (0) and normal (1).
struct Instance {
    float model[16];
    float normal[9];
    float color[4];
};

inline constexpr GLuint kModelLocation = 2;   // four columns: 2 to 5
inline constexpr GLuint kNormalLocation = 6;  // three columns: 6 to 8
inline constexpr GLuint kColorLocation = 9;
inline constexpr GLuint kLastInstanceLocation = kColorLocation;

// Marks the instance attributes of the bound vertex array as read once per instance.
inline void EnableInstanceAttributes() {
    for (GLuint location = kModelLocation; location <= kLastInstanceLocation; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
}

// Points the bound vertex array's instance attributes at the instance buffer bound to
// GL_ARRAY_BUFFER, from its first'th instance on: ES 3.0 has no base instance.
inline void PointInstanceAttributes(std::size_t first) {
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    const std::size_t base = first * sizeof(Instance);
    auto at = [base](std::size_t offset) {
        return reinterpret_cast<const void*>(base + offset);  // NOLINT: GL takes offsets so
    };
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(kModelLocation + column, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, model) + column * 4 * sizeof(float)));
    }
    for (GLuint column = 0; column < 3; ++column) {
        glVertexAttribPointer(kNormalLocation + column, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, normal) + column * 3 * sizeof(float)));
    }
    glVertexAttribPointer(kColorLocation, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(Instance, color)));
}

}  // namespace gpu
