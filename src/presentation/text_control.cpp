/*
 * Hides one label and shows the other once, at start; an unset reference is skipped and the other
 * label is still switched.
 */
#include "presentation/text_control.hpp"

#include "engine/reflection/reflection.hpp"

void TextControl::OnStart() {
    if (engine::GameObject* editor = editorText.Get()) {
        editor->SetActive(false);
    }
    if (engine::GameObject* play = playModeText.Get()) {
        play->SetActive(true);
    }
}

void TextControl::Reflect(engine::TypeBuilder<TextControl>& type) {
    type.Field<&TextControl::editorText>("editorText")
        .Field<&TextControl::playModeText>("playModeText");
}
