/*
 * Lets a button respond while its flag, its active state and its canvas groups agree.
 */
#include "engine/button.hpp"

#include "engine/canvas_group.hpp"
#include "engine/game_object.hpp"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && !IsBeingDestroyed() &&
           CanvasGroup::AllowsInteraction(gameObject());
}

}  // namespace engine
