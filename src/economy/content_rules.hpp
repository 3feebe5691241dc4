#pragma once

namespace engine {
class ContentValidator;
}

namespace Templates {

// Adds the economy's rules to validate: no wallet starts with a negative coin amount and no
// coins-for-video button pays a negative amount.
void RegisterEconomyRules(engine::ContentValidator& validator);

}  // namespace Templates
