#pragma once

#include "engine/world/component.hpp"

// Marks the floor object of a level; it has no fields and no behaviour.
class DanceFloor : public engine::Component {
public:
    ENGINE_TYPE_NAME("DanceFloor")
};
