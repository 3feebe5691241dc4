/*
 * Registers the colliders, camera, renderers, particles and animation types, and gives two of
 * their enums text names. One registry passes through three groups in turn, each adding its types
 * with the keys their fields have in content. The enum tables are constants shared by the EnumName
 * and ParseEnum overloads, which turn a value into text and text back into a value.
 */
#include "engine/content/register_world.hpp"

#include "engine/animation/animator.hpp"
#include "engine/base/enum_names.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/graphics/line_renderer.hpp"
#include "engine/graphics/particle_system.hpp"
#include "engine/graphics/renderer.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflection/reflection.hpp"

namespace engine {

namespace {

// The list holds names alone, so a name's place in it is what ties it to an enumerator: a change
// to the enum's order must be made here too. The 3 is the number of names.
constexpr EnumNames<AnimatedProperty, 3> kAnimatedProperties({"Position", "Rotation", "Scale"});
constexpr EnumNames<DepthTextureMode, 2> kDepthModes({"None", "Depth"});

// Both colliders list isTrigger and center themselves, although the members belong to Collider; a
// new collider component has to list them too if content is to set them. isTrigger goes through
// SetTrigger, not straight to a member.
void RegisterPhysics(TypeRegistry& registry) {
    registry.Component<BoxCollider>()
        .Property<&Collider::isTrigger, &Collider::SetTrigger>("isTrigger")
        .Field<&Collider::center>("center")
        .Field<&BoxCollider::size>("size");
    registry.Component<SphereCollider>()
        .Property<&Collider::isTrigger, &Collider::SetTrigger>("isTrigger")
        .Field<&Collider::center>("center")
        .Field<&SphereCollider::radius>("radius");
    registry.Component<Camera>()
        .Field<&Camera::orthographic>("orthographic")
        .Field<&Camera::fieldOfView>("fieldOfView")
        .Field<&Camera::orthographicSize>("orthographicSize")
        .Field<&Camera::nearClipPlane>("nearClipPlane")
        .Field<&Camera::farClipPlane>("farClipPlane")
        .Field<&Camera::backgroundColor>("backgroundColor")
        .Field<&Camera::depthTextureMode>("depthTextureMode");
}

void RegisterRendering(TypeRegistry& registry) {
    // The content key is "mesh", while the member behind it is builtInMesh. Mesh and material go
    // through their setters; castShadows is a plain field of the base Renderer.
    registry.Component<MeshRenderer>()
        .Property<&MeshRenderer::builtInMesh, &MeshRenderer::SetBuiltInMesh>("mesh")
        .Property<&Renderer::sharedMaterial, &Renderer::SetSharedMaterial>("sharedMaterial")
        .Field<&Renderer::castShadows>("castShadows");
    registry.Component<LineRenderer>()
        .Field<&LineRenderer::startWidth>("startWidth")
        .Field<&LineRenderer::endWidth>("endWidth")
        .Field<&LineRenderer::startColor>("startColor")
        .Field<&LineRenderer::endColor>("endColor")
        .Field<&LineRenderer::useWorldSpace>("useWorldSpace");
    registry.Component<ParticleSystem>()
        .Field<&ParticleSystem::burstCount>("burstCount")
        .Field<&ParticleSystem::startLifetime>("startLifetime")
        .Field<&ParticleSystem::startSpeed>("startSpeed")
        .Field<&ParticleSystem::startSize>("startSize")
        .Field<&ParticleSystem::startColor>("startColor")
        .Field<&ParticleSystem::gravity>("gravity");
}

// The kind chosen for each type matters: the content validator accepts a file of the assets folder
// only when its "type" names an asset, so "AnimationClip" passes there, while "Keyframe", a
// record, is reported as an unknown asset type.
void RegisterAnimation(TypeRegistry& registry) {
    registry.Record<Keyframe>("Keyframe")
        .Field<&Keyframe::time>("time")
        .Field<&Keyframe::value>("value");
    registry.Record<AnimationCurve>("AnimationCurve")
        .Field<&AnimationCurve::path>("path")
        .Field<&AnimationCurve::property>("property")
        .Field<&AnimationCurve::keys>("keys");
    registry.Asset<AnimationClip>("AnimationClip")
        .Field<&AnimationClip::name>("name")
        .Field<&AnimationClip::length>("length")
        .Field<&AnimationClip::loop>("loop")
        .Field<&AnimationClip::curves>("curves");
    registry.Record<AnimatorState>("AnimatorState")
        .Field<&AnimatorState::name>("name")
        .Field<&AnimatorState::clip>("clip")
        .Field<&AnimatorState::speed>("speed");
    registry.Record<AnimatorTransition>("AnimatorTransition")
        .Field<&AnimatorTransition::from>("from")
        .Field<&AnimatorTransition::to>("to")
        .Field<&AnimatorTransition::parameter>("parameter")
        .Field<&AnimatorTransition::value>("value")
        .Field<&AnimatorTransition::duration>("duration");
    registry.Asset<AnimatorController>("AnimatorController")
        .Field<&AnimatorController::states>("states")
        .Field<&AnimatorController::parameters>("parameters")
        .Field<&AnimatorController::transitions>("transitions");
    registry.Component<Animator>()
        .Field<&Animator::controller>("controller")
        .Field<&Animator::speed>("speed");
}

}  // namespace

// Name and Parse work on the same table, so both directions follow a change to the names.
std::string_view EnumName(AnimatedProperty property) {
    return kAnimatedProperties.Name(property);
}
bool ParseEnum(std::string_view name, AnimatedProperty& out) {
    return kAnimatedProperties.Parse(name, out);
}
std::string_view EnumName(DepthTextureMode mode) {
    return kDepthModes.Name(mode);
}
bool ParseEnum(std::string_view name, DepthTextureMode& out) {
    return kDepthModes.Parse(name, out);
}

void RegisterWorldTypes(TypeRegistry& registry) {
    RegisterPhysics(registry);
    RegisterRendering(registry);
    RegisterAnimation(registry);
}

}  // namespace engine
