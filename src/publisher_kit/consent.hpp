#pragma once

#include <optional>

namespace engine {
class World;
}

namespace Quilvex::GameUtils {

// Whether the player allows analytics: the run's own answer when the program gave one, else the
// stored answer, else the run's default; none while the player has not been asked.
std::optional<bool> AnalyticsConsent(engine::World& world);

// Stores the player's answer, which from then on also holds for a run that had its own. A "no"
// forgets the install's id.
void SetAnalyticsConsent(engine::World& world, bool allowed);

}  // namespace Quilvex::GameUtils
