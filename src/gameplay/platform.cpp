/*
 * On start, saves the tile's material colour and picks its dancer from a physics overlap around
 * the tile; later calls tint the renderer or play the merge particles. Both editor references go
 * through Required, so an unset one throws at the call that uses it.
 */
#include "gameplay/platform.hpp"

#include "core/required.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"

void Platform::OnStart() {
    _originColor = Templates::Required(_renderer, kTypeName, "_renderer").material().color();

    const auto colliders = world().Extension<engine::Physics>().OverlapSphere(
        transform().position(), kDancerSearchRadius, engine::PhysicsLayers::AllLayers);
    // The first overlapped collider whose object yields a Dancer wins, in the order the query
    // returns them, not by distance. Without one, _dancer stays unset and an error is logged.
    for (engine::Collider* collider : colliders) {
        if (::Dancer* dancer = collider->gameObject().GetComponent<::Dancer>()) {
            _dancer = dancer;
            return;
        }
    }
    world().log().Error("Platform {0}: no dancer within 1 unit", gameObject().name());
}

void Platform::Highlight(engine::Color color) {
    Templates::Required(_renderer, kTypeName, "_renderer").material().SetColor(color);
}

void Platform::PlayMergeEffect() {
    Templates::Required(_mergeEffect, kTypeName, "_mergeEffect").Play();
}

void Platform::Reflect(engine::TypeBuilder<Platform>& type) {
    type.Field<&Platform::_renderer>("_renderer").Field<&Platform::_mergeEffect>("_mergeEffect");
}
