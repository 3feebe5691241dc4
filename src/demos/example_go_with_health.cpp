/*
 * Passes a health value on to a referenced bar and takes its finish handler back on destruction if
 * the bar still exists.
 */
#include "demos/example_go_with_health.hpp"

ExampleGOWithHealth::~ExampleGOWithHealth() {
    if (ExampleGOLineProgressBar* bar = healthBar.Get()) {
        RemoveAll<&ExampleGOWithHealth::Death>(bar->OnProgressFinished, this);
    }
}

void ExampleGOWithHealth::Enable() {
    healthBar->OnProgressFinished.Add<&ExampleGOWithHealth::Death>(this);
}

void ExampleGOWithHealth::Start() {
    healthBar->Initialize(0, maxHP, currentHP);
}

void ExampleGOWithHealth::ApplyDamage(float damage) {
    // Not clamped, so damage beyond the remaining health sends the bar a negative value.
    currentHP -= damage;
    healthBar->UpdateCurrentProgress(currentHP);
}
