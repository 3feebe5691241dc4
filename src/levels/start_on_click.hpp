#pragma once

#include "engine/world/component.hpp"

namespace Templates::UI {

// Starts the level at the first press of the primary pointer, once: it switches its object off
// after raising the start.
class StartOnClick : public engine::Component {
public:
    ENGINE_TYPE_NAME("Templates.UI.StartOnClick")

    void OnUpdate() override;
};

}  // namespace Templates::UI
