#pragma once

namespace engine {
class TypeRegistry;
}

namespace Templates {

// Registers the end-of-level panels: the finish panel and its stars, the reward multiplier with
// its needle and arc, and the rewarded offer panel with its video-ready waiter.
void RegisterFinishTypes(engine::TypeRegistry& registry);

}  // namespace Templates
