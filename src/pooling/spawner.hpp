#pragma once

#include "engine/base/math.hpp"
#include "engine/world/component.hpp"

// The pooler's demonstration: it keeps spawning from pools "1", "2" and "3" and from the group
// "cubes" around its own position.
class Spawner : public engine::Component {
public:
    ENGINE_TYPE_NAME("Spawner")

    void OnStart() override;

private:
    engine::Routine Spawn();
    engine::Vec3 RndPosition();
};
