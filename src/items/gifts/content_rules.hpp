#pragma once

namespace engine {
class ContentValidator;
}

namespace Templates {

// Adds the gift queue's rule to validate: every gift's item is in the shop catalogue.
void RegisterGiftsRules(engine::ContentValidator& validator);

}  // namespace Templates
