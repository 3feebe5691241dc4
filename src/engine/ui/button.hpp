#pragma once

#include "engine/base/callback_list.hpp"
#include "engine/world/component.hpp"
#include "engine/world/object.hpp"

namespace engine {

template <class T>
class TypeBuilder;

class Image;

// A clickable widget: a press and a release over it raise onClick (see UiEvents). The button
// takes clicks over its own rectangle and over the raycast targets below it that have no button
// of their own.
class Button : public Component {
public:
    ENGINE_TYPE_NAME("Button")
    static void Reflect(TypeBuilder<Button>& type);

    CallbackList<> onClick;
    bool interactable = true;
    Ref<Image> targetGraphic;

    // Active, enabled, interactable and under no group that forbids interaction.
    bool IsInteractable() const;
};

}  // namespace engine
