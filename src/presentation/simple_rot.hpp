#pragma once

#include "engine/world/component.hpp"

// Rocks its object about the world's up axis, between -25 and +25 degrees with a period of 2 pi
// seconds of game time; any rotation it had is replaced.
class SimpleRot : public engine::Component {
public:
    ENGINE_TYPE_NAME("SimpleRot")

    void OnUpdate() override;
};
