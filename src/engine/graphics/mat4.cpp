/*
 * Builds the transforms and projections that take points from an object's space to the screen, and
 * applies them. Vectors are columns, so in a product the right-hand matrix acts first, and
 * translation sits in the fourth column. The projections map the near plane to depth -1 and the
 * far plane to 1; the perspective one relies on a later division by w, which TransformPoint does
 * itself.
 */
#include "engine/graphics/mat4.hpp"

#include <cmath>

namespace engine {

Mat4 Mat4::Trs(Vec3 position, Quat rotation, Vec3 scale) {
    // Each column is where a unit axis lands: scaled first, then rotated.
    Vec3 x = rotation * Vec3{scale.x, 0, 0};
    Vec3 y = rotation * Vec3{0, scale.y, 0};
    Vec3 z = rotation * Vec3{0, 0, scale.z};
    Mat4 r;
    r.m = {x.x, x.y, x.z, 0, y.x,        y.y,        y.z,        0,
           z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
    return r;
}

Mat4 Mat4::View(Vec3 position, Vec3 right, Vec3 up, Vec3 forward) {
    Mat4 r;
    const Vec3 rows[3] = {right, up, forward};
    for (int row = 0; row < 3; ++row) {
        r.at(row, 0) = rows[row].x;
        r.at(row, 1) = rows[row].y;
        r.at(row, 2) = rows[row].z;
        // Moves the camera's position to the origin, measured along each of its axes.
        r.at(row, 3) = -Vec3::Dot(rows[row], position);
    }
    return r;
}

Mat4 Mat4::Perspective(float halfWidth, float halfHeight, float nearPlane, float farPlane) {
    Mat4 r;
    r.m.fill(0);
    r.at(0, 0) = 1 / halfWidth;
    r.at(1, 1) = 1 / halfHeight;
    // With near 1 and far 3 these terms are 2 and -3: depth 1 gives -1 / 1 = -1, and depth 3 gives
    // 3 / 3 = 1.
    r.at(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
    r.at(2, 3) = -2 * farPlane * nearPlane / (farPlane - nearPlane);
    // Copies the view depth into w, so that distant points shrink; halfWidth and halfHeight are
    // thus the extents at depth 1.
    r.at(3, 2) = 1;
    return r;
}

Mat4 Mat4::Orthographic(float left, float right, float bottom, float top, float nearPlane,
                        float farPlane) {
    Mat4 r;
    r.at(0, 0) = 2 / (right - left);
    r.at(1, 1) = 2 / (top - bottom);
    r.at(0, 3) = -(right + left) / (right - left);
    r.at(1, 3) = -(top + bottom) / (top - bottom);
    r.at(2, 2) = 2 / (farPlane - nearPlane);
    r.at(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return r;
}

Mat4 Mat4::Pixels(float width, float height) {
    Mat4 r;
    // At width 800, x 0 goes to -1, 400 to 0 and 800 to 1.
    r.at(0, 0) = 2 / width;
    r.at(1, 1) = 2 / height;
    r.at(0, 3) = -1;
    r.at(1, 3) = -1;
    return r;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += a.at(row, k) * b.at(k, column);
            }
            r.at(row, column) = sum;
        }
    }
    return r;
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
    float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    Vec3 v{at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
           at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
           at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
    // A w close to zero has no usable quotient, so the point is returned undivided.
    return std::fabs(w) > 1e-12f ? v / w : v;
}

// Leaves out the translation column and does not normalize, so scale still changes the length.
Vec3 Mat4::TransformDirection(Vec3 d) const {
    return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z,
            at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
            at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

std::array<float, 9> NormalMatrix(const Mat4& model) {
    float a = model.at(0, 0), b = model.at(0, 1), c = model.at(0, 2);
    float d = model.at(1, 0), e = model.at(1, 1), f = model.at(1, 2);
    float g = model.at(2, 0), h = model.at(2, 1), i = model.at(2, 2);
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // A block flattened by a zero scale has no inverse; the result is then all zeros instead of
    // infinities.
    float s = std::fabs(det) > 1e-12f ? 1 / det : 0;
    // The cofactor matrix over the determinant is the inverse transpose; column-major storage.
    return {(e * i - f * h) * s, (c * h - b * i) * s, (b * f - c * e) * s,
            (f * g - d * i) * s, (a * i - c * g) * s, (c * d - a * f) * s,
            (d * h - e * g) * s, (b * g - a * h) * s, (a * e - b * d) * s};
}

}  // namespace engine
