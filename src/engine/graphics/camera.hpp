#pragma once

#include "engine/base/math.hpp"
#include "engine/world/component.hpp"

namespace engine {

template <class T>
class TypeBuilder;
class World;

enum class DepthTextureMode { None, Depth };

std::string_view EnumName(DepthTextureMode mode);
bool ParseEnum(std::string_view name, DepthTextureMode& out);

// A view into the world: looks along its object's forward axis (+z) with its up axis up, over the
// whole screen (the world's Screen extension gives its size in pixels, origin bottom left).
class Camera : public Component {
public:
    ENGINE_TYPE_NAME("Camera")
    static void Reflect(TypeBuilder<Camera>& type);

    bool orthographic = false;
    float fieldOfView = 60;      // vertical, degrees
    float orthographicSize = 5;  // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    DepthTextureMode depthTextureMode = DepthTextureMode::None;

    // The first enabled camera on an active object tagged "MainCamera", or null: of the current
    // world, or of the given one.
    static Camera* main();
    static Camera* MainOf(World& world);

    float aspect() const;
    // The ray from the near plane through the screen point (pixels), in world space.
    Ray ScreenPointToRay(Vec2 screenPoint) const;
    // screenPoint.z is the distance in front of the camera along its forward axis.
    Vec3 ScreenToWorldPoint(Vec3 screenPoint) const;
    // x, y in pixels; z the distance in front of the camera along its forward axis.
    Vec3 WorldToScreenPoint(Vec3 worldPoint) const;
};

}  // namespace engine
