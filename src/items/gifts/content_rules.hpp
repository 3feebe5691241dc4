#pragma once

namespace engine {
class ContentValidator;
}

namespace Templates {

// Adds the gift queue's rules to validate: every gift's item is in the shop catalogue, no
// negative step and a positive boost wherever a gift can be boosted.
void RegisterGiftsRules(engine::ContentValidator& validator);

}  // namespace Templates
