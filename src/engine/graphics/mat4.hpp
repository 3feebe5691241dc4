#pragma once

#include <array>

#include "engine/base/math.hpp"

namespace engine {

// A 4x4 matrix in column-major order, the layout GL uniforms take.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    const float* data() const { return m.data(); }

    static Mat4 Identity() { return {}; }
    // Scale, then rotate, then translate.
    static Mat4 Trs(Vec3 position, Quat rotation, Vec3 scale);
    // Rows are the basis vectors, so a world point becomes (right, up, forward) coordinates.
    static Mat4 View(Vec3 position, Vec3 right, Vec3 up, Vec3 forward);
    // A projection of view coordinates whose depth grows forward, as the engine's cameras see.
    static Mat4 Perspective(float halfWidth, float halfHeight, float nearPlane, float farPlane);
    // The box [left, right] x [bottom, top] x [near, far] of view coordinates.
    static Mat4 Orthographic(float left, float right, float bottom, float top, float nearPlane,
                             float farPlane);
    // Pixels with the origin at the bottom left to clip space.
    static Mat4 Pixels(float width, float height);

    friend Mat4 operator*(const Mat4& a, const Mat4& b);
    Vec3 TransformPoint(Vec3 p) const;
    Vec3 TransformDirection(Vec3 d) const;
};

// The inverse transpose of the upper 3x3 block, for normals under non-uniform scale; stored as a
// column-major 3x3.
std::array<float, 9> NormalMatrix(const Mat4& model);

}  // namespace engine
