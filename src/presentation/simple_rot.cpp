/*
 * Computes the angle afresh from game time on each update, so no error builds up between frames.
 */
#include "presentation/simple_rot.hpp"

#include <cmath>

#include "engine/world/transform.hpp"
#include "engine/world/world.hpp"

void SimpleRot::OnUpdate() {
    const auto degrees = static_cast<float>(25 * std::sin(world().time().gameTime()));
    transform().SetRotation(engine::Quat::AngleAxis(degrees, {0, 1, 0}));
}
