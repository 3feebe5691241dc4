#pragma once

namespace engine {
class ContentValidator;
}

namespace Quilvex::GameUtils {

// Adds the kit's rule to validate: the first scene holds the kit's facade.
void RegisterPublisherKitRules(engine::ContentValidator& validator);

}  // namespace Quilvex::GameUtils
