#pragma once

namespace engine {
class ContentValidator;
}

namespace Templates {

// Adds the level sequence's rules to validate: the first scene holds the preloader with its level
// manager, and the level list is one the sequence supports.
void RegisterLevelsRules(engine::ContentValidator& validator);

}  // namespace Templates
