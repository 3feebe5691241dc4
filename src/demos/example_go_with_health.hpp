#pragma once

#include "demos/example_bars.hpp"

// Something with health shown on a bar it holds by reference. A plain class that no scene
// carries: nothing calls its enable and start steps.
class ExampleGOWithHealth {
public:
    ExampleGOWithHealth() = default;
    ExampleGOWithHealth(const ExampleGOWithHealth&) = delete;
    ExampleGOWithHealth& operator=(const ExampleGOWithHealth&) = delete;
    ~ExampleGOWithHealth();

    engine::Ref<ExampleGOLineProgressBar> healthBar;

    void ApplyDamage(float damage);

private:
    void Enable();
    void Start();
    void Death() {}

    float currentHP = 0;
    float maxHP = 0;
};
