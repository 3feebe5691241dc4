/*
 * Passes a component's enabling and routine calls on to its world, naming the component as the
 * routines' owner.
 */
#include "engine/world/component.hpp"

#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    // Stored before the refresh, which is handed this component and must find the new value.
    enabled_ = enabled;
    world().RefreshComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // On an inactive object the routine is dropped and the caller gets a default handle.
    if (!gameObject_->activeInHierarchy()) {
        world().log().Error(
            Format("Coroutine couldn't be started because the game object '{0}' is inactive!",
                   gameObject_->name()));
        return {};
    }
    return world().routines().Start(std::move(routine), *this);
}

void Component::StopRoutine(RoutineHandle handle) {
    world().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    world().routines().StopAll(*this);
}

}  // namespace engine
