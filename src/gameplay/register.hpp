#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

// Makes the merge game's components and its board settings asset known to content.
void RegisterGameplayTypes(engine::TypeRegistry& registry);
