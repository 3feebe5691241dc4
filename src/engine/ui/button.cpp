/*
 * Decides whether a button may take a click, from its own state and then from the canvas groups on
 * and above its object, and declares the fields that content can set.
 */
#include "engine/ui/button.hpp"

#include "engine/reflection/reflection.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/world/game_object.hpp"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && !IsBeingDestroyed() &&
           CanvasGroup::AllowsInteraction(gameObject());
}

void Button::Reflect(TypeBuilder<Button>& type) {
    type.Field<&Button::onClick>("onClick")
        .Field<&Button::interactable>("interactable")
        .Field<&Button::targetGraphic>("targetGraphic");
}

}  // namespace engine
