#pragma once

#include "core/observer.hpp"
#include "engine/world/component.hpp"
#include "engine/world/game_object.hpp"

namespace Templates::UI {

// Adds to the hub's win and loss events a handler that deactivates the component's own object.
// The handlers stay in the hub's lists; they hold only a handle, so they do nothing once the
// component is gone.
inline void HideOnLevelEnd(engine::Component& component) {
    auto hide = [self = engine::Ref<engine::Component>(component)] {
        if (engine::Component* live = self.Get()) {
            live->gameObject().SetActive(false);
        }
    };
    Observer& hub = Observer::Instance();
    hub.OnLoseLevel.Add(hide);
    hub.OnWinLevel.Add(hide);
}

}  // namespace Templates::UI
