#pragma once

#include "engine/reflection/content_json.hpp"

namespace engine {
class TypeRegistry;
}

namespace app {

// Shows written objects as the inspector draws them: a field whose hide condition holds is left
// out, and the read-only fields of a component are listed under its "readOnly".
void ApplyInspectorAttributes(const engine::TypeRegistry& registry, engine::Json& objects);

}  // namespace app
