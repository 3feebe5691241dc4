#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the analytics sender and the kit's marker component.
void RegisterAnalyticsTypes(engine::TypeRegistry& registry);
