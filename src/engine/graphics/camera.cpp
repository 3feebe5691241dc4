/*
 * Converts between screen pixels and world space for a camera, and finds a world's main camera.
 * Both directions pass through a view position that runs from -1 to 1 across the screen;
 * HalfExtent scales it to world units and the transform's axes place it in the world. The screen
 * size is read anew on each call, so results follow a resize.
 */
#include "engine/graphics/camera.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/enum_names.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/screen.hpp"
#include "engine/world/world.hpp"

namespace engine {

namespace {

constexpr EnumNames<DepthTextureMode, 2> kDepthModes({"None", "Depth"});

// Keeps a perspective division finite for a point in the camera's own plane.
constexpr float kMinDepth = 1e-6f;

struct Basis {
    Vec3 position;
    Vec3 right;
    Vec3 up;
    Vec3 forward;
};

Basis BasisOf(const Transform& transform) {
    Quat rotation = transform.rotation();
    return {transform.position(), rotation * Vec3::Right(), rotation * Vec3::Up(),
            rotation * Vec3::Forward()};
}

}  // namespace

Camera* Camera::main() {
    World* world = World::TryCurrent();
    return world != nullptr ? MainOf(*world) : nullptr;
}

Camera* Camera::MainOf(World& world) {
    Camera* first = nullptr;
    // The enabled flag, not the enable step: an object created earlier in the same scene load
    // finds a camera whose own creation steps have not run yet.
    world.ForEachObjectOfType<Camera>([&](Camera& camera) {
        // The walk goes on after a match, so the null check is what keeps the earliest one.
        if (first == nullptr && camera.enabled() && !camera.IsBeingDestroyed() &&
            camera.gameObject().CompareTag("MainCamera")) {
            first = &camera;
        }
    });
    return first;
}

float Camera::aspect() const {
    const Screen& screen = world().Extension<Screen>();
    // A screen without size counts as one pixel, which keeps the ratio and later divisions by it
    // defined.
    return static_cast<float>(std::max(screen.width, 1)) /
           static_cast<float>(std::max(screen.height, 1));
}

namespace {

// The view's half extents at depth 1 (perspective) or at any depth (orthographic).
Vec2 HalfExtent(const Camera& camera) {
    // Degrees times pi / 360 is half the angle in radians: a fieldOfView of 60 gives tan(30
    // degrees), about 0.577. ViewProjection uses the same formula, and the two must agree or
    // screen points drift from what is drawn.
    float halfHeight = camera.orthographic
                           ? camera.orthographicSize
                           : std::tan(camera.fieldOfView * std::numbers::pi_v<float> / 360.0f);
    return {halfHeight * camera.aspect(), halfHeight};
}

// Screen pixels to -1..1 across the view, origin at the centre.
Vec2 ToViewport(const Camera& camera, Vec2 pixels) {
    const Screen& screen = camera.world().Extension<Screen>();
    float width = static_cast<float>(std::max(screen.width, 1));
    float height = static_cast<float>(std::max(screen.height, 1));
    // On a screen 800 wide, x = 0 gives -1, 400 gives 0 and 800 gives 1; points off the screen
    // fall outside that range and are not clamped.
    return {pixels.x / width * 2 - 1, pixels.y / height * 2 - 1};
}

// The inverse of ToViewport; both need the same floor of one pixel for a round trip to come back
// to its start.
Vec2 FromViewport(const Camera& camera, Vec2 view) {
    const Screen& screen = camera.world().Extension<Screen>();
    float width = static_cast<float>(std::max(screen.width, 1));
    float height = static_cast<float>(std::max(screen.height, 1));
    return {(view.x + 1) * 0.5f * width, (view.y + 1) * 0.5f * height};
}

}  // namespace

Ray Camera::ScreenPointToRay(Vec2 screenPoint) const {
    Basis basis = BasisOf(transform());
    // In perspective this point lies on the line from the camera's position along the direction
    // below, so starting there only skips the stretch before the near plane.
    Vec3 origin = ScreenToWorldPoint({screenPoint.x, screenPoint.y, nearClipPlane});
    if (orthographic) {
        return {origin, basis.forward};
    }
    Vec2 view = ToViewport(*this, screenPoint);
    Vec2 half = HalfExtent(*this);
    Vec3 direction = basis.forward + basis.right * (view.x * half.x) + basis.up * (view.y * half.y);
    return {origin, direction.Normalized()};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screenPoint) const {
    Basis basis = BasisOf(transform());
    Vec2 view = ToViewport(*this, {screenPoint.x, screenPoint.y});
    Vec2 half = HalfExtent(*this);
    // A perspective view widens with depth: a half height of 0.577 at depth 1 is 5.77 at depth 10.
    // An orthographic one keeps its size.
    float spread = orthographic ? 1.0f : screenPoint.z;
    return basis.position + basis.forward * screenPoint.z +
           basis.right * (view.x * half.x * spread) + basis.up * (view.y * half.y * spread);
}

Vec3 Camera::WorldToScreenPoint(Vec3 worldPoint) const {
    Basis basis = BasisOf(transform());
    Vec3 offset = worldPoint - basis.position;
    float depth = Vec3::Dot(offset, basis.forward);
    Vec2 half = HalfExtent(*this);
    float spread = 1.0f;
    if (!orthographic) {
        // copysign keeps the point on its own side of the camera. Behind the camera the divisor is
        // negative and x and y come out mirrored, so callers have to check the sign of z.
        spread = std::fabs(depth) < kMinDepth ? std::copysign(kMinDepth, depth) : depth;
    }
    Vec2 view{Vec3::Dot(offset, basis.right) / (half.x * spread),
              Vec3::Dot(offset, basis.up) / (half.y * spread)};
    Vec2 pixels = FromViewport(*this, view);
    // The true depth is returned, not the clamped spread, so that ScreenToWorldPoint can undo the
    // conversion.
    return {pixels.x, pixels.y, depth};
}

void Camera::Reflect(TypeBuilder<Camera>& type) {
    type.Field<&Camera::orthographic>("orthographic")
        .Field<&Camera::fieldOfView>("fieldOfView")
        .Field<&Camera::orthographicSize>("orthographicSize")
        .Field<&Camera::nearClipPlane>("nearClipPlane")
        .Field<&Camera::farClipPlane>("farClipPlane")
        .Field<&Camera::backgroundColor>("backgroundColor")
        .Field<&Camera::depthTextureMode>("depthTextureMode");
}

std::string_view EnumName(DepthTextureMode mode) {
    return kDepthModes.Name(mode);
}

bool ParseEnum(std::string_view name, DepthTextureMode& out) {
    return kDepthModes.Parse(name, out);
}

}  // namespace engine
