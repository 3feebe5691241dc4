#pragma once

namespace engine {
class ContentValidator;
}

namespace Templates {

// Adds the inventory's rules to validate: item names unique across all groups, group names
// unique.
void RegisterInventoryRules(engine::ContentValidator& validator);

}  // namespace Templates
