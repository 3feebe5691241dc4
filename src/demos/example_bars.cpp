/*
 * Supplies the reflection of the demonstration bars, each handing its type builder to
 * ReflectFields, and the animation hash of one stage bar.
 */
#include "demos/example_bars.hpp"

#include "engine/base/name_hash.hpp"

void FirstExampleProgressBar::Reflect(engine::TypeBuilder<FirstExampleProgressBar>& type) {
    ReflectFields(type);
}

void SecondExampleProgressBar::Reflect(engine::TypeBuilder<SecondExampleProgressBar>& type) {
    ReflectFields(type);
}

void HealthExampleTreeProgressBar::Reflect(
    engine::TypeBuilder<HealthExampleTreeProgressBar>& type) {
    ReflectFields(type);
}

void ExampleGOProgressBar::Reflect(engine::TypeBuilder<ExampleGOProgressBar>& type) {
    ReflectFields(type);
}

void ExampleGOLineProgressBar::Reflect(engine::TypeBuilder<ExampleGOLineProgressBar>& type) {
    ReflectFields(type);
}

// The name is hashed once, at creation. It has to match the state in the point template, so
// renaming that state means changing it here.
void ExampleStageBar::OnCreate() {
    AnimationHash = engine::NameHash("StageComplete");
}

void ExampleStageBar::Reflect(engine::TypeBuilder<ExampleStageBar>& type) {
    ReflectFields(type);
}

// Unlike ExampleStageBar, this class has no OnCreate of its own and sets no animation hash.
void StageExampleTreeProgressBar::Reflect(engine::TypeBuilder<StageExampleTreeProgressBar>& type) {
    ReflectFields(type);
}
