#include "engine/ui/button.hpp"

#include "engine/ui/canvas_group.hpp"
#include "engine/world/game_object.hpp"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && !IsBeingDestroyed() &&
           CanvasGroup::AllowsInteraction(gameObject());
}

}  // namespace engine
