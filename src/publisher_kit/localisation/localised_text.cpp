/*
 * Keeps a label's text in step with the current language. Enabling refreshes it at once, and each
 * update compares revisions, so the text is looked up again only after a change; a new stringId by
 * itself does not cause that.
 */
#include "publisher_kit/localisation/localised_text.hpp"

#include "engine/reflection/reflection.hpp"
#include "engine/ui/text.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"
#include "publisher_kit/localisation/localisation_manager.hpp"

namespace Quilvex::GameUtils {

void LocalisedText::Reflect(engine::TypeBuilder<LocalisedText>& type) {
    type.Field<&LocalisedText::stringId>("stringId");
}

void LocalisedText::OnEnable() {
    Refresh();
}

void LocalisedText::OnUpdate() {
    if (const LocalisationManager* texts = LocalisationManager::TryInstance(world());
        texts != nullptr && texts->Revision() != shown_) {
        Refresh();
    }
}

void LocalisedText::Refresh() {
    const LocalisationManager* texts = LocalisationManager::TryInstance(world());
    engine::Text* label = gameObject().GetComponent<engine::Text>();
    if (texts == nullptr || label == nullptr) {
        return;
    }
    // Written in place and only when it differs, so a label shown again allocates nothing.
    if (const std::string_view text = texts->Text(stringId); label->text != text) {
        label->text.assign(text);
    }
    // Not reached by the early return, so a label or manager that was missing is tried again on a
    // later update.
    shown_ = texts->Revision();
}

}  // namespace Quilvex::GameUtils
