#pragma once

namespace engine {
class ContentValidator;
class TypeRegistry;
}  // namespace engine

// Registers the demonstration scenes' bars, controllers and inspector data.
void RegisterDemosTypes(engine::TypeRegistry& registry);

// Adds to validate the check that every scene switch button names a scene of the build list.
void RegisterDemosRules(engine::ContentValidator& validator);
