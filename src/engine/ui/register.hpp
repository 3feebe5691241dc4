#pragma once

namespace engine {

class TypeRegistry;

// The rectangle transform, canvas and widgets, for content: each editor-set field under its
// member name, a button's onClick as click listeners.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
