/*
 * Supplies the small value types for vectors, rotations, rays and colours, passed by copy. A Quat
 * is built from angles in degrees and turns a Vec3 through operator*, which relies on Vec3::Cross.
 * Rotating and inverting expect a unit quaternion; the product does not renormalize, so rounding
 * errors build up over a long chain until Normalized is called.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // A vector too short to have a reliable direction gives zero, which avoids dividing by zero;
    // callers may get a length of 0 instead of 1.
    Vec2 Normalized() const {
        float length = Length();
        return length > 1e-5f ? Vec2{x / length, y / length} : Vec2{};
    }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(float s, Vec3 a) { return a * s; }
    friend Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    Vec3& operator+=(Vec3 b) { return *this = *this + b; }
    friend bool operator==(Vec3 a, Vec3 b) = default;

    static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the operands sets the sign: Cross(Right, Up) is Forward, and Cross(Up, Right)
    // is its opposite.
    static Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vec3 Abs(Vec3 a) { return {std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    // t is not clamped, so 1.5 goes half the distance beyond b.
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    float Length() const { return std::sqrt(Dot(*this, *this)); }
    Vec3 Normalized() const {
        float length = Length();
        return length > 1e-5f ? *this / length : Vec3{};
    }

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
};

// A rotation; angles in degrees at the boundary, composed in the order z, x, y (roll, pitch, yaw).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat Identity() { return {0, 0, 0, 1}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    static Quat Euler(Vec3 degrees);
    Vec3 EulerAngles() const;
    // The conjugate, which equals the inverse just for a unit quaternion.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;

    // The right operand acts first: (a * b) * v turns v by b, then by a.
    friend Quat operator*(Quat a, Quat b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates without building a matrix. A turn of 90 degrees about Up has y and w near 0.707, so
    // for Forward t is about (1.414, 0, 0), and the sum comes to Right, (1, 0, 0).
    friend Vec3 operator*(Quat q, Vec3 v) {
        Vec3 u{q.x, q.y, q.z};
        Vec3 t = 2.0f * Vec3::Cross(u, v);
        return v + q.w * t + Vec3::Cross(u, t);
    }
    // Compares components, so q and its negation differ although they are the same rotation; Angle
    // gives 0 for them.
    friend bool operator==(Quat a, Quat b) = default;
    static float Angle(Quat a, Quat b);
};

// A half line: an origin and a unit direction.
struct Ray {
    Vec3 origin{};
    Vec3 direction{0, 0, 1};

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color p, Color q) = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
// Needs lo <= hi. A NaN fails both comparisons and is returned unchanged.
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace engine
