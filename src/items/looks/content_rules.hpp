#pragma once

namespace engine {
class ContentValidator;
}

// Adds the looks' rule to validate: every outfit and floor look names an item of its inventory
// group.
void RegisterLooksRules(engine::ContentValidator& validator);
