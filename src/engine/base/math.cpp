#include "engine/base/math.hpp"

#include <algorithm>
#include <numbers>

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : wrapped;
}
}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 degrees) {
    // The product qy * qx * qz of the three turns about the axes, with its zero terms left out.
    const float hx = degrees.x * kDegToRad * 0.5f;
    const float hy = degrees.y * kDegToRad * 0.5f;
    const float hz = degrees.z * kDegToRad * 0.5f;
    // Most animated turns are about one axis: the other two need no sine.
    const float sx = hx != 0 ? std::sin(hx) : 0.0f, cx = hx != 0 ? std::cos(hx) : 1.0f;
    const float sy = hy != 0 ? std::sin(hy) : 0.0f, cy = hy != 0 ? std::cos(hy) : 1.0f;
    const float sz = hz != 0 ? std::sin(hz) : 0.0f, cz = hz != 0 ? std::cos(hz) : 1.0f;
    const float mx = cy * sx, my = sy * cx, mz = -(sy * sx), mw = cy * cx;
    return {mx * cz + my * sz, -(mx * sz) + my * cz, mw * sz + mz * cz, mw * cz - mz * sz};
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler: pitch from the forward axis' height, yaw and roll from the rest.
    float sinPitch = 2.0f * (w * x - y * z);
    sinPitch = std::clamp(sinPitch, -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    float roll = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    return {Wrap360(pitch * kRadToDeg), Wrap360(yaw * kRadToDeg), Wrap360(roll * kRadToDeg)};
}

Quat Quat::Normalized() const {
    float length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length < 1e-8f) {
        return Identity();
    }
    return {x / length, y / length, z / length, w / length};
}

float Quat::Angle(Quat a, Quat b) {
    float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(dot, 1.0f)) * kRadToDeg;
}

}  // namespace engine
