/*
 * Fills the engine's type registry with the demonstration types. Components are registered by type
 * alone, while SomeData, which is plain data and no component, goes in as a record under a name
 * passed explicitly.
 */
#include "demos/register.hpp"

#include "demos/example_bars.hpp"
#include "demos/example_controller.hpp"
#include "demos/example_go_controller.hpp"
#include "demos/next_example.hpp"
#include "demos/some_class.hpp"
#include "demos/stage_controller.hpp"
#include "engine/reflection/reflection.hpp"

void RegisterDemosTypes(engine::TypeRegistry& registry) {
    registry.Component<FirstExampleProgressBar>();
    registry.Component<SecondExampleProgressBar>();
    registry.Component<HealthExampleTreeProgressBar>();
    registry.Component<ExampleGOProgressBar>();
    registry.Component<ExampleGOLineProgressBar>();
    registry.Component<ExampleStageBar>();
    registry.Component<StageExampleTreeProgressBar>();
    registry.Component<ExampleController>();
    registry.Component<ExampleGOController>();
    registry.Component<StageController>();
    registry.Component<NextExample>();
    // SomeClass holds a list of these records, so both types are described to the registry.
    registry.Record<SomeData>(SomeData::kTypeName);
    registry.Component<SomeClass>();
}
