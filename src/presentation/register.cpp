/*
 * Registers the four presentation components by type alone, with no name passed; BezierFollower
 * needs its namespace spelled out, the others are global.
 */
#include "presentation/register.hpp"

#include "engine/reflection/reflection.hpp"
#include "presentation/bezier_follower.hpp"
#include "presentation/depth_texture.hpp"
#include "presentation/simple_rot.hpp"
#include "presentation/text_control.hpp"

void RegisterPresentationTypes(engine::TypeRegistry& registry) {
    registry.Component<Templates::UI::BezierFollower>();
    registry.Component<SimpleRot>();
    registry.Component<DepthTexture>();
    registry.Component<TextControl>();
}
