#pragma once

namespace engine {
class ContentValidator;
}

namespace Quilvex::GameUtils {

// Adds validate's rule on experiments: each declared one has a name of its own and variants to
// draw, and a reward experiment names a declared experiment whose variants are numbers of coins.
void RegisterExperimentRules(engine::ContentValidator& validator);

}  // namespace Quilvex::GameUtils
