#pragma once

namespace engine {
class ContentValidator;
class TypeRegistry;
}  // namespace engine

namespace Quilvex::GameUtils {

// Registers the texts manager, the localised label and the string table record.
void RegisterLocalisationTypes(engine::TypeRegistry& registry);

// Adds validate's rule: every string id that content or code uses is in every table, and a
// table id that nothing uses is a warning.
void RegisterLocalisationRules(engine::ContentValidator& validator);

}  // namespace Quilvex::GameUtils
