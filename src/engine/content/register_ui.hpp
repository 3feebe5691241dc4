#pragma once

namespace engine {

class TypeRegistry;

// Registers the UI widgets, their rectangle transform and sprites for content: each widget's
// editor-set fields under their member names, a button's onClick as click listeners.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
