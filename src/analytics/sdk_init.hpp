#pragma once

#include "engine/world/component.hpp"

// Marks the object that carries the publisher's kit in the first scene; it has no behaviour.
class SDKInit : public engine::Component {
public:
    ENGINE_TYPE_NAME("SDKInit")
};
