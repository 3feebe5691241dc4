#pragma once

namespace engine {
class ContentValidator;
}

// Adds the board rules to validate: every platform of a level has its own dancer and no other
// platform's dancer within reach, and the board can be won.
void RegisterGameplayRules(engine::ContentValidator& validator);
