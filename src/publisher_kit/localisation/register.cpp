/*
 * Hands the localisation types to the engine's type registry and the check of string ids to the
 * content validator.
 */
#include "publisher_kit/localisation/register.hpp"

#include "engine/content/content_validator.hpp"
#include "engine/reflection/reflection.hpp"
#include "publisher_kit/localisation/localisation_manager.hpp"
#include "publisher_kit/localisation/localisation_rules.hpp"
#include "publisher_kit/localisation/localised_text.hpp"
#include "publisher_kit/localisation/string_table.hpp"

namespace Quilvex::GameUtils {

void RegisterLocalisationTypes(engine::TypeRegistry& registry) {
    registry.Component<LocalisationManager>();
    registry.Component<LocalisedText>();
    registry.Record<StringTable>(StringTable::kTypeName);
}

void RegisterLocalisationRules(engine::ContentValidator& validator) {
    // A plain function is passed, so the rule carries no state from one run to the next.
    validator.AddRule(&CheckStringIds);
}

}  // namespace Quilvex::GameUtils
