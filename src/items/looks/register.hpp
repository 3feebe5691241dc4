#pragma once

namespace engine {
class TypeRegistry;
}

// The component that shows the equipped items in play, and its look records.
void RegisterLooksTypes(engine::TypeRegistry& registry);
