#pragma once

#include "engine/world/component.hpp"
#include "engine/world/game_object.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// Swaps a label meant for editing for the label meant for play.
class TextControl : public engine::Component {
public:
    ENGINE_TYPE_NAME("TextControl")

    engine::Ref<engine::GameObject> editorText;
    engine::Ref<engine::GameObject> playModeText;

    static void Reflect(engine::TypeBuilder<TextControl>& type);

    void OnStart() override;
};
